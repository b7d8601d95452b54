// The game the benchmarks fill their saved-game folders with: Freecell 617, 100 moves in
// 12:34, as the session in play tells it, and the bytes of its saved-game file.
#pragma once

#include <QByteArray>
#include <QString>

#include "app/Context.h"
#include "app/Seams.h"
#include "core/GameNumber.h"
#include "core/TextFile.h"
#include "engine/cEngine.h"

class SavedFreecell : public NullSessionInfo {
public:
    QString GameName() const override { return QStringLiteral("Freecell"); }
    GameNumber GameNo() const override { return GameNumber::fromNumber(617); }
    std::int32_t Time() const override { return 754; }
    std::int16_t Moves() const override { return 100; }
    std::int16_t Score() const override { return 240; }
    std::int16_t Percentage() const override { return 46; }

    // The saved game's file: the header the engine writes for the session's game and 100
    // move lines. The moves are only listed, never played, so they need not fit the deal.
    static QByteArray fileBytes(Context &ctx)
    {
        QByteArray bytes = ctx.engine().SavedGameBytes();
        for (int m = 0; m < 100; ++m) {
            QString line;
            for (const int v : {m % 52 + 1, 2, m % 8 + 1, 3, 3, 0, 1, 1, 0, 0})
                line += TextFile::printed(v);
            bytes += line.toLatin1() + "\r\n";
        }
        return bytes;
    }
};
