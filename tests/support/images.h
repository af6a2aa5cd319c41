#pragma once

// Pictures compared by what they show alone: without alpha, and at ratio 1, since the
// ratio a picture carries changes nothing in its pixels.

#include <QImage>

namespace testing {

inline QImage opaque(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    result.setDevicePixelRatio(1);
    return result;
}

} // namespace testing
