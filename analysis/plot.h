#pragma once

// The PAR tool's picture: the chance of each win in a spin for both bets (exact, with the
// simulated shares marked when a simulation ran) and, when sessions were played, how
// many spins games lasted. Drawn with Qt's painter; needs a QGuiApplication.

#include "report.h"

#include <QImage>

namespace analysis {

QImage drawPlot(const Report &report);

} // namespace analysis
