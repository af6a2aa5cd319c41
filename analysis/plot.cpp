/*
 * Draws a report as one picture: the chance of each win amount in the upper panel and, when
 * sessions were played, how long games lasted in a second panel below. Both panels turn figures
 * into pixels inside the rectangle from plotArea(), with y growing downwards, so heights are
 * subtracted from the bottom edge. They share one painter, and the pen, brush and font set by one
 * step stay in force for the next unless saved and restored. Bets and strategies are matched with
 * their colours and exact figures by position in the report's lists.
 */
#include "plot.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <set>

namespace analysis {

namespace {

constexpr int Width = 1400;
constexpr int PanelHeight = 520;
constexpr int Left = 90, Right = 30, Top = 60, Bottom = 80;
// Indexed by a bet's position in report.par, so a third bet would need a third colour; the
// strategies' colours below are tied to the sessions in the same way.
const QColor BetColours[] = {QColor(0x2b, 0x6c, 0xb0), QColor(0xe0, 0x7a, 0x1f)};
const QColor StrategyColours[] = {QColor(0x2b, 0x6c, 0xb0), QColor(0xc0, 0x39, 0x2b), QColor(0x27, 0x8a, 0x4a)};
// Chances from one in a hundred million up to certainty, ten to a decade.
constexpr int LowestDecade = -8;

QRect plotArea(int panel)
{
    // Panels are stacked without a gap: panel 0 plots from y = 60 and panel 1 from y = 580, each
    // over 1280 × 380 pixels.
    return QRect(Left, panel * PanelHeight + Top, Width - Left - Right, PanelHeight - Top - Bottom);
}

void drawTitle(QPainter &p, int panel, const QString &title)
{
    QFont font = p.font();
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, panel * PanelHeight + 10, Width, 36), Qt::AlignCenter, title);
    // The small plain font is left set on purpose, as the rest of the panel's text is drawn with
    // it. The title therefore has to come first.
    font.setPixelSize(13);
    font.setBold(false);
    p.setFont(font);
}

// A line of the legend per name, each with its sample drawn into a 24 × 14 box.
void drawLegend(QPainter &p, QPoint at, const QStringList &names, const std::function<void(int, QRectF)> &sample)
{
    for (int i = 0; i < names.size(); ++i) {
        // A sample may change pen, brush and render hints freely; the restore undoes all of that
        // before the name is written.
        p.save();
        sample(i, QRectF(at.x(), at.y() + i * 20, 24, 14));
        p.restore();
        p.setPen(Qt::black);
        p.drawText(at.x() + 32, at.y() + i * 20 + 12, names[i]);
    }
}

// A title along the left edge of a panel, for its vertical axis.
void drawAxisTitle(QPainter &p, const QRect &area, const QString &title)
{
    p.save();
    p.setPen(Qt::black);
    // After the quarter turn the text runs upwards, so the box is centred on the new origin and
    // its width is the height of the plot.
    p.translate(18, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2.0, -10, area.height(), 20), Qt::AlignCenter, title);
    p.restore();
}

// Bars of the chance of every win amount on a logarithmic scale.
void drawWins(QPainter &p, const Report &report)
{
    drawTitle(p, 0, report.spins.empty() ? QStringLiteral("Wins per spin: the chance of each amount (exact)")
                                         : QStringLiteral("Wins per spin: the chance of each amount (bars: exact; dots: simulated)"));
    const QRect area = plotArea(0);
    // The amounts of all bets merged, sorted and without duplicates, so that the bets share one
    // set of columns.
    std::set<int> amounts;
    for (const ExactPar &par : report.par)
        for (const auto &[win, grids] : par.wins)
            amounts.insert(win);
    const std::vector<int> columns(amounts.begin(), amounts.end());
    const auto yOf = [&](double probability) {
        // Chances below the lowest decade are raised to it, which also keeps 0 away from the
        // logarithm. A chance of 0.01 has -2 decades and lands (-2 + 8) / 8 = 0.75 of the way up.
        const double decades = std::log10(std::max(probability, std::pow(10.0, LowestDecade)));
        return area.bottom() - (decades - LowestDecade) / -LowestDecade * area.height();
    };

    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    for (int decade = LowestDecade; decade <= 0; ++decade) {
        const double y = yOf(std::pow(10.0, decade));
        p.setPen(QColor(0xdd, 0xdd, 0xdd));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - 10, Left - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                   decade == 0 ? QStringLiteral("1") : QStringLiteral("1e%1").arg(decade));
    }

    const double slot = static_cast<double>(area.width()) / static_cast<double>(columns.size());
    // Two bars of 0.4 and a margin of 0.1 on either side fill a column's slot.
    const double bar = slot * 0.4;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double x = area.left() + slot * static_cast<double>(c) + slot * 0.1;
        for (std::size_t b = 0; b < report.par.size(); ++b) {
            const ExactPar &par = report.par[b];
            const auto exact = par.wins.find(columns[c]);
            const double left = x + bar * static_cast<double>(b);
            if (exact != par.wins.end()) {
                const double y = yOf(value(par.probability(exact->second)));
                p.fillRect(QRectF(left, y, bar, area.bottom() - y), BetColours[b]);
            }
            // Simulated tallies are optional. Where present, tally b belongs to the same bet as
            // par[b], and its dot sits in the middle of that bet's bar.
            if (b < report.spins.size()) {
                const SpinTally &tally = report.spins[b];
                const auto seen = tally.wins.find(columns[c]);
                if (seen != tally.wins.end()) {
                    const double share = static_cast<double>(seen->second) / static_cast<double>(tally.spins);
                    p.setBrush(Qt::black);
                    p.setPen(Qt::NoPen);
                    p.drawEllipse(QPointF(left + bar / 2, yOf(share)), 3, 3);
                }
            }
        }
        // Label every column while they fit, else every few.
        const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(20 / slot)));
        // In a slot of 8 pixels, ceil(20 / 8) = 3, so every third column gets its amount written.
        if (c % every == 0) {
            p.setPen(Qt::black);
            p.save();
            // x + bar is the middle of the column, where the two bars meet.
            p.translate(x + bar, area.bottom() + 8);
            p.rotate(45);
            p.drawText(0, 10, QString::number(columns[c]));
            p.restore();
        }
    }
    p.setPen(Qt::black);
    // The dots leave a black brush behind, which would fill the whole plot when the frame is
    // drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    p.drawText(QRect(area.left(), area.bottom() + 48, area.width(), 20), Qt::AlignCenter,
               QStringLiteral("win in a spin, Kč: a column for each amount a spin can win, not to scale"));
    drawAxisTitle(p, area, QStringLiteral("chance in a spin (log scale)"));
    drawLegend(p, QPoint(area.right() - 120, area.top() + 10), {QStringLiteral("MINI (5 Kč)"), QStringLiteral("MAXI (20 Kč)")},
               [&p](int i, QRectF box) { p.fillRect(QRectF(box.topLeft(), QSizeF(14, 14)), BetColours[i]); });
}

// The share of games that lasted each number of spins, binned, one line per strategy.
void drawSessions(QPainter &p, const std::vector<SessionTally> &sessions, const std::vector<ExactSessions> &exact)
{
    drawTitle(p, 1, QStringLiteral("Spins until the game is lost, from 250 Kč"));
    const QRect area = plotArea(1);
    // Up to the longest 99th percentile, so a few very long games do not squash the rest.
    std::int64_t reach = 1;
    for (const SessionTally &t : sessions)
        reach = std::max(reach, t.spinsQuantile(0.99));
    constexpr int Bins = 80;
    // Rounded up to whole spins: a reach of 1000 gives (1000 + 79) / 80 = 13 spins to a bin and an
    // axis of 1040.
    const std::int64_t binWidth = std::max<std::int64_t>(1, (reach + Bins - 1) / Bins);

    const auto binned = [&](std::size_t count, const auto &shareAt) {
        std::vector<double> share(Bins, 0);
        for (std::size_t spins = 0; spins < count; ++spins) {
            const auto bin = static_cast<std::size_t>(static_cast<std::int64_t>(spins) / binWidth);
            // Games longer than the axis are dropped here but still count in the divisor used for
            // the simulated shares, so the bins may add up to less than 1.
            if (bin < share.size())
                share[bin] += shareAt(spins);
        }
        return share;
    };
    std::vector<std::vector<double>> shares, exactShares;
    double highest = 0;
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const SessionTally &t = sessions[s];
        shares.push_back(binned(t.gamesBySpins.size(), [&](std::size_t spins) {
            return static_cast<double>(t.gamesBySpins[spins]) / static_cast<double>(t.games);
        }));
        // exact[s] must describe the same strategy as sessions[s], and `exact` must be at least as
        // long.
        const std::vector<double> &lost = exact[s].lostAfter;
        exactShares.push_back(binned(lost.size(), [&](std::size_t spins) { return lost[spins]; }));
        // Simulated and exact shares both set the scale, so neither curve can leave the plot.
        for (const auto *share : {&shares.back(), &exactShares.back()})
            highest = std::max(highest, *std::max_element(share->begin(), share->end()));
    }
    // Gridlines at a round step: 1, 2 or 5 times a power of ten, at most six of them.
    double step = std::pow(10.0, std::floor(std::log10(std::max(highest, 1e-9) / 6)));
    // A highest share of 0.23 starts from a step of 0.01. Factors 1 and 2 would need 23 and 11.5
    // steps, while 5 needs 4.6, so the step becomes 0.05. Factor 10 always fits, since the
    // starting step is more than a sixtieth of the highest share.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (highest / (step * factor) <= 6) {
            step *= factor;
            break;
        }
    }
    const int ticks = static_cast<int>(std::ceil(highest / step));
    // The scale is stretched to the top gridline: in that example, 5 ticks of 0.05 make it 0.25.
    highest = ticks * step;

    for (int tick = 0; tick <= ticks; ++tick) {
        const double y = area.bottom() - tick * step / highest * area.height();
        p.setPen(QColor(0xdd, 0xdd, 0xdd));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - 10, Left - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 %").arg(tick * step * 100, 0, 'g', 3));
    }
    const double binPixels = static_cast<double>(area.width()) / Bins;
    // Labels mark bin edges, not centres, so the last one, at Bins, stands at the right end of the
    // axis.
    for (int bin = 0; bin <= Bins; bin += 10) {
        p.drawText(QRectF(area.left() + bin * binPixels - 40, area.bottom() + 6, 80, 20), Qt::AlignCenter,
                   QString::number(static_cast<qint64>(bin) * binWidth));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // Traces the tops of the bins as a staircase: a level run across each bin, joined to the next
    // by a vertical line.
    const auto steps = [&](const std::vector<double> &share) {
        QPainterPath path;
        for (std::size_t bin = 0; bin < share.size(); ++bin) {
            const double y = area.bottom() - share[bin] / highest * area.height();
            const double x = area.left() + static_cast<double>(bin) * binPixels;
            if (bin == 0)
                path.moveTo(x, y);
            else
                path.lineTo(x, y);
            path.lineTo(x + binPixels, y);
        }
        return path;
    };
    // The two MAXI strategies play alike until a win leaves less than 20 Kč, so their lines
    // often coincide: the first is drawn wide and pale underneath, the other thin on top
    // with a dot on every bin.
    constexpr std::size_t Underneath = 1, Dotted = 2;
    // Kept in the order of the sessions, because the legend picks its samples from this list by
    // the same index.
    std::vector<QPen> pens;
    for (std::size_t s = 0; s < shares.size(); ++s) {
        QColor colour = StrategyColours[s];
        colour.setAlpha(s == Underneath ? 110 : 255);
        pens.emplace_back(colour, s == Underneath ? 7.0 : 2.0);
    }
    const auto dot = [&](QPointF at) {
        p.setPen(Qt::NoPen);
        p.setBrush(StrategyColours[Dotted]);
        p.drawEllipse(at, 2.5, 2.5);
        // A brush left set would make drawPath() fill the area under the next curve. The pen is
        // left off, so whoever draws a line next has to set one.
        p.setBrush(Qt::NoBrush);
    };
    p.setBrush(Qt::NoBrush);
    // Drawing order decides what lies on top: the wide pale line goes first and the dotted one
    // last. The size check allows for fewer than three strategies.
    for (const std::size_t s : {Underneath, std::size_t{0}, Dotted}) {
        if (s < shares.size()) {
            p.setPen(pens[s]);
            p.drawPath(steps(shares[s]));
        }
    }
    for (std::size_t bin = 0; Dotted < shares.size() && bin < shares[Dotted].size(); ++bin) {
        // Half a bin is added to put the dot in the middle of its level run.
        dot(QPointF(area.left() + (static_cast<double>(bin) + 0.5) * binPixels,
                    area.bottom() - shares[Dotted][bin] / highest * area.height()));
    }
    const auto exactPen = [](QColor colour) { return QPen(colour, 1.5, Qt::DashLine); };
    // The exact curves come after all the simulated ones, in a darker shade of the same colour, so
    // the dashes stay visible where the two agree.
    for (std::size_t s = 0; s < shares.size(); ++s) {
        p.setPen(exactPen(StrategyColours[s].darker(140)));
        p.drawPath(steps(exactShares[s]));
    }
    // Smoothing is only wanted for the curves; the straight frame is drawn without it.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.drawRect(area);
    // The axis ends at the longest 99th percentile played: longer games are left out.
    const std::int64_t end = static_cast<std::int64_t>(Bins) * binWidth;
    p.drawText(QRect(area.left(), area.bottom() + 30, area.width(), 20), Qt::AlignCenter,
               QStringLiteral("spins until lost, in bins of %1").arg(binWidth));
    p.drawText(QRect(area.left(), area.bottom() + 50, area.width(), 20), Qt::AlignRight,
               QStringLiteral("the axis ends at %1 spins: at least 99 % of each way's games were lost by then").arg(end));
    drawAxisTitle(p, area, QStringLiteral("share of games"));
    QStringList names;
    for (const SessionTally &t : sessions)
        names << QString::fromUtf8(strategyInfo(t.strategy).name);
    // One name more than there are pens: its index falls past the end of `pens`, which is how the
    // sample below knows to use the grey dashed pen.
    names << QStringLiteral("dashed = exact");
    drawLegend(p, QPoint(area.right() - 250, area.top() + 10), names, [&](int i, QRectF box) {
        const auto s = static_cast<std::size_t>(i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(s < pens.size() ? pens[s] : exactPen(Qt::darkGray));
        p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        // Puts dots at 0.2, 0.5 and 0.8 of the sample's width, to match the dotted curve.
        for (double x = 0.2; s == Dotted && x < 1; x += 0.3)
            dot(QPointF(box.left() + x * box.width(), box.center().y()));
    });
}

} // namespace

QImage drawPlot(const Report &report)
{
    const int panels = report.sessions.empty() ? 1 : 2;
    QImage image(Width, panels * PanelHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawWins(painter, report);
    if (!report.sessions.empty())
        drawSessions(painter, report.sessions, report.exactSessions);
    // Painting has to end before the return, as the painter would otherwise still be active on the
    // image while it is handed over.
    painter.end();
    return image;
}

} // namespace analysis
