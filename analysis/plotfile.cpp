#include "plotfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace analysis {

namespace fs = std::filesystem;

namespace {

// Creates a file of a fresh name beside `target` ("x": never one that exists); empty on failure.
std::string createBeside(const std::string &target, std::FILE *&file)
{
    std::random_device entropy;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(entropy()));
        std::string name = target + suffix;
        file = std::fopen(name.c_str(), "wbx");
        if (file)
            return name;
        if (errno != EEXIST)
            break;
    }
    return {};
}

} // namespace

std::string PlotFile::check() const
{
    std::error_code error;
    if (fs::is_directory(fs::path(m_name), error))
        return "it is a folder";
    std::FILE *file = nullptr;
    const std::string probe = createBeside(m_name, file);
    if (probe.empty())
        return std::strerror(errno);
    std::fclose(file);
    std::remove(probe.c_str());
    return {};
}

std::string PlotFile::write(std::string_view bytes) const
{
    std::FILE *file = nullptr;
    const std::string part = createBeside(m_name, file);
    if (part.empty())
        return std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        const int error = written ? errno : writeError;
        std::remove(part.c_str());
        return std::strerror(error);
    }
    // A picture written over an existing one keeps that one's permissions.
    std::error_code error;
    const fs::file_status old = fs::status(fs::path(m_name), error);
    if (!error && fs::exists(old))
        fs::permissions(fs::path(part), old.permissions(), error);
    fs::rename(fs::path(part), fs::path(m_name), error);
    if (error) {
        std::remove(part.c_str());
        return error.message();
    }
    return {};
}

} // namespace analysis
