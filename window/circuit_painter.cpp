// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit_painter.h"

#include "fonts.h"
#include "qt_values.h"

#include <QPainter>

namespace {

QColor FillOf(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return QColor(255, 255, 0);
    case GateKind::Or: return QColor(0, 255, 255);
    case GateKind::And: return QColor(0, 255, 0);
    }
    return {};
}

// The rectangle from one pixel to another, both included, whichever way round they are given.
QRect Span(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2), std::max(y1, y2)));
}

void DrawWire(QPainter& painter, const Wire& wire)
{
    constexpr int thick = 2;
    if (wire.FromY == wire.ToY) {
        painter.fillRect(Span(wire.FromX, wire.FromY, wire.ToX, wire.FromY + thick - 1), Qt::black);
        return;
    }
    const int bendRight = wire.BendX + thick - 1;
    painter.fillRect(Span(wire.FromX, wire.FromY, bendRight, wire.FromY + thick - 1), Qt::black);
    painter.fillRect(Span(wire.BendX, wire.FromY, bendRight, wire.ToY + thick - 1), Qt::black);
    painter.fillRect(Span(wire.BendX, wire.ToY, wire.ToX, wire.ToY + thick - 1), Qt::black);
}

void DrawGate(QPainter& painter, const Gate& gate)
{
    constexpr int border = 4;
    const QRect body = ToQRect(gate.Body);
    painter.fillRect(body, Qt::black);
    painter.fillRect(body.adjusted(border, border, -border, -border), FillOf(gate.Kind));

    // The symbol's ink starts 11 pixels in from the gate's left edge and 12 down from its top.
    const QString symbol = gate.Kind == GateKind::And ? QStringLiteral("&") : QStringLiteral("1");
    const QFont font = LetteringFont(13);
    const QRect ink = QFontMetrics(font).tightBoundingRect(symbol);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(body.left() + 11 - ink.left(), body.top() + 12 - ink.top(), symbol);
}

void DrawInversionCircle(QPainter& painter, const Box& box)
{
    constexpr int ring = 4;
    const QRectF outer = ToQRect(box);
    // Not smoothed: the ring stays pure black on the gate's fill and border.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(outer);
    painter.setBrush(Qt::white);
    painter.drawEllipse(outer.adjusted(ring, ring, -ring, -ring));
    painter.restore();
}

void DrawName(QPainter& painter, const NameTag& name)
{
    const QRect box = ToQRect(name.Place);
    painter.fillRect(box, Qt::white);
    painter.setFont(LetteringFont(name.PixelHeight));
    painter.setPen(ToQColor(name.Ink));
    painter.drawText(box, Qt::AlignCenter, ToQString(name.Text));
}

} // namespace

void DrawCircuit(QPainter& painter, const CircuitPicture& circuit)
{
    painter.fillRect(0, 0, circuit.Width, circuit.Height, QColor(192, 192, 192));
    for (const Wire& wire : circuit.Wires)
        DrawWire(painter, wire);
    for (const Gate& gate : circuit.Gates)
        DrawGate(painter, gate);
    for (const Box& circle : circuit.InversionCircles)
        DrawInversionCircle(painter, circle);
    for (const NameTag& name : circuit.Names)
        DrawName(painter, name);
}

QString DescribeCircuit(const CircuitPicture& circuit)
{
    static const char* const signalNames[] = {"X1", "X2", "X3", "X4", "G1", "G2", "G3", "G4"};
    auto kindName = [](GateKind kind) {
        switch (kind) {
        case GateKind::Not: return QStringLiteral("НЕ");
        case GateKind::Or: return QStringLiteral("ИЛИ");
        case GateKind::And: return QStringLiteral("И");
        }
        return QString();
    };
    QStringList gates;
    for (std::size_t i = 0; i < circuit.Gates.size(); ++i) {
        const Gate& gate = circuit.Gates[i];
        const QString output =
            i + 1 < circuit.Gates.size() ? ToQString(gate.Name) : QStringLiteral("Y");
        const QString upper = signalNames[static_cast<int>(gate.Upper)];
        const QString inputs =
            gate.Kind == GateKind::Not
                ? upper
                : QStringLiteral("(%1, %2)").arg(upper, signalNames[static_cast<int>(gate.Lower)]);
        gates << QStringLiteral("%1 = %2 %3").arg(output, kindName(gate.Kind), inputs);
    }
    return QStringLiteral("Схема из пяти элементов: ") + gates.join(QStringLiteral("; "));
}

QImage RenderCircuit(const CircuitPicture& circuit, qreal devicePixelRatio)
{
    QImage image(QSize(circuit.Width, circuit.Height) * devicePixelRatio, QImage::Format_RGB888);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    DrawCircuit(painter, circuit);
    return image;
}
