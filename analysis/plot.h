#pragma once

// The PAR tool's picture: the chance of each win in a spin for both bets (exact, with the
// simulated shares marked when a simulation ran) and, when sessions were played, how
// many spins games lasted. Drawn with Qt's painter; needs a QGuiApplication.
//
// Not Qt Charts: its charts are widgets of a graphics scene, so this command-line tool would
// need the widgets' application, a scene and another Qt module for two panels of bars, dots
// and steps that the painter draws directly.

#include "report.h"

#include <QImage>

namespace analysis {

QImage drawPlot(const Report &report);

} // namespace analysis
