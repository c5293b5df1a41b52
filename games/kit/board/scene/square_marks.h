// What a table lays on single squares (the chosen piece, the last move, a king in check), keyed as the board keys
// its squares, so that the board's `mark` component can look its own square up.
#pragma once

#include <QString>
#include <QVariantMap>

#include "games/kit/board/board.h"

namespace pelmix::board {

inline QString SquareKey(Square square) {
    return QString("%1,%2").arg(square.Column).arg(square.Row);
}

// Marks a square with one word; a later mark of the same square wins.
class SquareMarks {
public:
    void Mark(Square square, const QString& kind) { _marks.insert(SquareKey(square), kind); }
    const QVariantMap& Map() const { return _marks; }

private:
    QVariantMap _marks;
};

}  // namespace pelmix::board
