// Game files: the list of saved games, file names made from a file's text, reading and
// checking a whole saved game before it is trusted, and the Open and Save dialogs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "core/AppError.h"
#include "core/TextFile.h"
#include "engine/cCustom.h"
#include "engine/cEngine.h"
#include "engine/cGames.h"
#include "engine/DisplayList.h"
#include "engine/cPlay.h"
#include "engine/mStudio.h"
#include "library/mRecent.h"
#include "platform/QtFileDialog.h"
#include "platform/kMenu.h"
#include "app/Context.h"
#include "shell/cGamePlay.h"
#include "app/mGen1.h"
#include "store/cData.h"
#include "store/mFile.h"
#include "store/mOptions.h"
#include "store/mRegistry.h"
#include "support/Errors.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"
#include "support/GameContext.h"
#include "support/QtPrint.h"

namespace {

// Fixture built on GameContext. It adds helpers for the saved-games folder, for folders under the
// home, for the stored remembered folder, and for writing a two-move Freecell game. The second
// constructor passes a card surface through to GameContext; PendingFiles uses it to install a
// table whose card loads can be made to fail.
struct Files : GameContext {
    Files() = default;
    explicit Files(CardSurface *surface) : GameContext(surface) {}
    // The folder the Open and Save dialogs fall back to when no usable folder is remembered. With
    // no games in it, GetSavedGames gives {"0"}.
    QString saved() const { return ctx.data().SavedFolder(); }
    // A folder of the home, created.
    QString folder(const QString &name) const
    {
        // mkpath also creates missing parent folders and succeeds when the folder already exists,
        // so asking twice for folder("games") is harmless.
        const QString path = home.path() + "/" + name;
        QDir().mkpath(path);
        return path;
    }
    // The remembered folder as stored, "" while none is.
    QString storedInitDir() { return mRegistry::GetRegString(ctx, "General", "SaveInitDir", {}); }

    // Writes a game of Freecell with two moves to the path, leaving no game in play.
    void writeGame(const QString &path, std::int64_t number = 77) const
    {
        // The deal is played, given two moves and saved before anything is cleared. Clearing first
        // would leave the file without moves. ClearArea and ClearTRANS then leave neither a game
        // nor a move list, so the caller starts from nothing.
        gp().PlayNumber("Freecell", GameNumber::fromNumber(number));
        moveToFreeCell(0);
        moveToFreeCell(1);
        engine().SavetoFile(path);
        gp().ClearArea();
        engine().ClearTRANS();
    }
};

// The 18 header lines of a Freecell game, number 12345.
QStringList freecellHeader()
{
    return {"Freecell", " 12345 ", " 75 ", " 2 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ",
            " 6 ",      " 13 ",    " 8 ",  " 0 ", " 1 ", " 4 ", " 0 ", " 0 ", " 2 "};
}

// A move line with the given ten fields.
QString moveLine(const std::vector<int> &fields)
{
    // No separator is added here, so any spacing between fields comes from TextFile::printed. The
    // reader expects ten fields: the "nine numbers" file further down is refused.
    QString line;
    for (const int v : fields)
        line += TextFile::printed(v);
    return line;
}

// A move that passes every check. Range cases copy it and change a single field, so each refused
// file has exactly one fault.
const std::vector<int> kGoodMove = {51, 0, 3, 6, 4, 0, 0, 0, 0, 0};

// Everything of the game in play that opening a file could change.
struct GameState {
    QString name;
    std::int64_t number = 0;
    int status = 0;
    int loadType = 0;
    int transTop = 0, transId = 0;
    // Three ints per card, in card order: cell, pile, then position. A 52-card deal gives 156
    // entries, and one vector comparison covers them all.
    std::vector<int> places;
    GameDefinition definition;
    bool operator==(const GameState &) const = default;
};

GameState stateOf(const Files &t)
{
    // The members are filled in declaration order. places starts empty and is filled by the loop
    // below.
    GameState s{t.gp().GameName(),
                t.gp().GameNo().value(),
                t.gp().Game_Status(),
                t.gp().Game_LoadingType(),
                t.engine().GetTransTop(),
                t.engine().GetTransID(),
                {},
                t.ctx.custom().Definition()};
    // Bounded by TotalCards rather than 52, so games with another card count compare whole.
    for (int card = 0; card < t.play().TotalCards(); ++card) {
        const CardLocation at = t.play().GetLocation(card);
        s.places.insert(s.places.end(), {at.Cell, at.Pile, at.Pos});
    }
    return s;
}

} // namespace

// ---- Lists and names ---------------------------------------------------------------

TEST(GameFiles, SavedGamesListBothKindsInAnyLetterCaseAndNothingElse)
{
    // GetSavedGames returns the count as text first, then the full paths of the games.
    Files t;
    const QString dir = t.saved();
    EXPECT_EQ(mFile::GetSavedGames(t.ctx), QStringList{"0"});

    // Of these seven names, only three end in .qx0 or .qx1 in any letter case. d.qx2, eqx0 (no
    // dot) and f.qx0.bak (a suffix after the extension) must be skipped.
    for (const char *name : {"b.qx0", "A.QX1", "c.Qx0", "notes.txt", "d.qx2", "eqx0", "f.qx0.bak"})
        writeBytes(dir + "/" + name, "x");
    // A folder whose name fits the pattern is not a game. The file inside it shows that subfolders
    // are not searched.
    QDir(dir).mkpath("Folder.qx0");
    writeBytes(dir + "/Folder.qx0/inner.qx0", "x");
    // The count "3" comes first, then the three paths in the order A, b, c.
    EXPECT_EQ(mFile::GetSavedGames(t.ctx), (QStringList{"3", dir + "/A.QX1", dir + "/b.qx0", dir + "/c.Qx0"}));
    // The auto-save folder lies inside the saved-games folder and is not searched.
    writeBytes(t.ctx.data().AutoSaveFolder() + "/g.qx0", "x");
    // Only the count is checked: a file in the auto-save folder leaves it at 3.
    EXPECT_EQ(mFile::GetSavedGames(t.ctx).value(0), "3");
}

// SafeFileName keeps names the program makes itself unchanged, including leading dots and "..x".
// It replaces only what could name another folder, or characters that are not text.
TEST(GameFiles, FileNamesFromTextNeverLeaveTheirFolder)
{
    // Names the program gives its games stay as they are.
    for (const QString &name :
         {QStringLiteral("Freecell-123"), QStringLiteral("Baker's, Deluxe -7"), QStringLiteral("  blanks  "),
          QStringLiteral("Élan ♠ Cœur"), QStringLiteral("a.b.c"), QStringLiteral("..x"), QString()})
        EXPECT_EQ(mFile::SafeFileName(name), name);

    // Each slash becomes one underscore while the dots stay. The result holds no separator, so it
    // names a file in the folder it is joined to.
    EXPECT_EQ(mFile::SafeFileName("../../etc/passwd"), ".._.._etc_passwd");
    EXPECT_EQ(mFile::SafeFileName("a\\b"), "a_b");
    // NUL, tab, newline, carriage return, DEL (0x7F) and NEL (0x85) each become a single
    // underscore. "t\tn\nr\r" followed by DEL and NEL therefore ends in three underscores, from
    // \r, DEL and NEL.
    EXPECT_EQ(mFile::SafeFileName(QString("a") + QChar(0) + "b"), "a_b");
    EXPECT_EQ(mFile::SafeFileName(QString("t\tn\nr\r") + QChar(0x7F) + QChar(0x85)), "t_n_r___");
    // A bare "." or "..", which would name the folder itself or its parent, becomes underscores:
    // one for each dot.
    EXPECT_EQ(mFile::SafeFileName("."), "_");
    EXPECT_EQ(mFile::SafeFileName(".."), "__");

    // Name, a hyphen, then the number. The result is the same whether the number was made from a
    // value or from text.
    EXPECT_EQ(mFile::GameFileName("Mania", GameNumber::fromNumber(1234)), "Mania-1234");
    EXPECT_EQ(mFile::GameFileName("Mania", GameNumber::fromText("1234")), "Mania-1234");
    // Once joined, "..--5" (the hyphen plus a negative sign) is neither "." nor "..", so the dots
    // stay. The slashes of "/tmp/x" are still replaced.
    EXPECT_EQ(mFile::GameFileName("..", GameNumber::fromNumber(-5)), "..--5");
    EXPECT_EQ(mFile::GameFileName("/tmp/x", GameNumber::fromNumber(1)), "_tmp_x-1");
}

// ---- Reading a whole saved game ---------------------------------------------------

TEST(GameFiles, ReadingASavedGameTakesItWholeAndTouchesNothing)
{
    Files t;
    const QString path = t.folder("games") + "/Two.qx0";
    t.writeGame(path, 77);
    // A different game with a move of its own is in play. Any part of the read that reached the
    // session would show in stateOf.
    t.gp().PlayNumber("Bouquet", GameNumber::fromNumber(5));
    t.moveToFreeCell(2);
    const GameState before = stateOf(t);

    const LoadedGame game = mFile::ReadSavedGame(t.ctx, path);
    EXPECT_EQ(game.header.GameName, "Freecell");
    EXPECT_EQ(game.header.GameNo.value(), 77);
    EXPECT_EQ(game.header.Definition.HPiles, 8);
    EXPECT_EQ(game.header.Definition.RPiles, 4);
    EXPECT_FALSE(game.header.DatePlayed.isEmpty());
    // One entry per move line, in file order, matching the two free-cell moves writeGame made.
    ASSERT_EQ(game.moves.size(), 2);
    EXPECT_EQ(game.moves[0].DCell, cGames::FreeCell);
    EXPECT_EQ(game.moves[1].SPile, 1);
    // ReadSavedGame only returns what it read: the Bouquet game, its move and its counters are
    // unchanged.
    EXPECT_EQ(stateOf(t), before);

    // The definition handed to the session is the header's.
    const GameDefinition def = game.header.Definition;
    EXPECT_EQ(def.GameName, "Freecell");
    EXPECT_EQ(def.HOrder, 6);
    EXPECT_EQ(def.HSpace, 13);
    EXPECT_EQ(def.Suits, 2);
}

TEST(GameFiles, EveryHeaderValueOutsideItsRangeIsRefused)
{
    Files t;
    const QString path = t.folder("games") + "/Header.qx0";
    // line is the 1-based header line; value is written there in place of the Freecell header's
    // own.
    struct Case {
        int line;
        int value;
    };
    // Lines: 3 time, 4 moves, 6 percentage, 7 GOrder, 8 GBase, 9 GCards, 10 HOrder,
    // 11 HSpace, 12 HPiles, 13 HAK, 14 HMulti, 15 RPiles, 16 RCards, 17 MOrder, 18 Suits.
    const std::vector<Case>
        refused =
            {
                {3, -1},  {4, -1},  {6, -1},  {6, 101}, {7, -1},  {7, 16}, {8, -1},  {8, 13},
                {9, -1},  {9, 5},   {10, 16}, {11, -2}, {11, 14}, {12, 0}, {12, 22}, {13, 2},
                {14, -1}, {15, -1}, {15, 22}, {16, -1}, {16, 5}, // more start cards than the four free cells
                {17, 16}, {18, -1}, {18, 3},
            };
    // Each case starts from a fresh header and appends one good move, so the changed value is the
    // only fault in the file.
    for (const Case &c : refused) {
        QStringList lines = freecellHeader();
        lines[c.line - 1] = TextFile::printed(c.value);
        writeBytes(path, TextFile::joinLines(lines << moveLine(kGoodMove)));
        QString text;
        EXPECT_EQ(errorOf([&] { mFile::ReadSavedGame(t.ctx, path); }, &text), err::BadSavedGame)
            << "line " << c.line << " value " << c.value;
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("line %1 ").arg(c.line))) << text.toStdString();
    }

    // The edges of every range are taken.
    const std::vector<Case> taken = {
        {3, 0},   {4, 0},   {5, -300}, {6, 100}, {7, 15}, {8, 12}, {9, 4},   {10, 15},
        {11, -1}, {11, 13}, {12, 1},   {12, 21}, {13, 1}, {14, 0}, {17, 15}, {18, 0},
    };
    for (const Case &c : taken) {
        QStringList lines = freecellHeader();
        lines[c.line - 1] = TextFile::printed(c.value);
        writeBytes(path, TextFile::joinLines(lines));
        EXPECT_EQ(errorOf([&] { mFile::ReadSavedGame(t.ctx, path); }), 0) << "line " << c.line << " value " << c.value;
    }
    for (const auto &cells : {std::pair{0, 0}, std::pair{21, 21}, std::pair{4, 4}}) {
        QStringList lines = freecellHeader();
        lines[14] = TextFile::printed(cells.first);
        lines[15] = TextFile::printed(cells.second);
        writeBytes(path, TextFile::joinLines(lines));
        EXPECT_EQ(errorOf([&] { mFile::ReadSavedGame(t.ctx, path); }), 0) << cells.first << " " << cells.second;
    }
}

TEST(GameFiles, EveryReaderHoldsAGameNumberToFifteenDigitsQuotedOrBare)
{
    Files t;
    const QString fav = t.folder("fav") + "/Fav.fav";
    const QString game = t.folder("games") + "/Number.qx0";
    // One favourite record: quoted name, the number as given, quoted player, a date between #
    // marks, and CRLF. Only GameNo is returned.
    auto readFavourite = [&](const QString &number) {
        writeBytes(fav, ("\"Freecell\"," + number + ",\"Player1\",#2024-01-02 03:04:05#\r\n").toUtf8());
        return mFile::ReadFavRecord(fav).GameNo;
    };
    auto readHeader = [&](const QString &number) {
        QStringList lines = freecellHeader();
        lines[1] = number;
        writeBytes(game, TextFile::joinLines(lines));
        return mFile::ReadGameHeader(game).GameNo;
    };
    // Leading zeros do not count toward the limit. "000999999999999999" has 18 characters but
    // fifteen nines, and reads as 999999999999999 in all three forms.
    for (const QString &digits : {QStringLiteral("999999999999999"), QStringLiteral("000999999999999999")}) {
        EXPECT_EQ(readFavourite(digits).value(), 999999999999999LL) << digits.toStdString();
        EXPECT_EQ(readFavourite("\"" + digits + "\"").value(), 999999999999999LL) << digits.toStdString();
        EXPECT_EQ(readHeader(" " + digits + " ").value(), 999999999999999LL) << digits.toStdString();
    }
    // Sixteen digits already overflow, and so does the largest 64-bit value. The limit is fifteen
    // digits, not the range of the integer type.
    for (const QString &digits : {QStringLiteral("1000000000000000"), QStringLiteral("9223372036854775807")}) {
        EXPECT_EQ(errorOf([&] { readFavourite(digits); }), err::Overflow) << digits.toStdString();
        EXPECT_EQ(errorOf([&] { readFavourite("\"" + digits + "\""); }), err::Overflow) << digits.toStdString();
        EXPECT_EQ(errorOf([&] { readHeader(digits); }), err::Overflow) << digits.toStdString();
    }
    // An exponent is refused as a type mismatch, not taken as the value 12000.
    EXPECT_EQ(errorOf([&] { readFavourite("12e3"); }), err::TypeMismatch);
}

TEST(GameFiles, AHeaderIsWholeWhereverItsFirstBytesEnd)
{
    // Headers are read from the file's first bytes: a name long enough that they end
    // inside the header, or inside one of its characters, still reads whole.
    Files t;
    const QString game = t.folder("games") + "/Long.qx0";
    // The 4080 ASCII 'n' end near a round byte count. The 3000 copies of U+00E9 lie outside ASCII,
    // so a byte cut can fall within one character, as the comment above says. The short name
    // checks the ordinary case.
    for (const QString &name : {QString(4080, QChar('n')), QString(3000, QChar(0xE9)), QStringLiteral("Freecell")}) {
        QStringList lines = freecellHeader();
        lines[0] = name;
        // 300 move lines make the file much longer than its header, so only the first bytes are
        // read for the header.
        for (int m = 0; m < 300; ++m)
            lines << moveLine({1, 2, 1, 3, 3, 0, 1, 1, 0, 0});
        writeBytes(game, TextFile::joinLines(lines));
        const SavedGameInfo header = mFile::ReadGameHeader(game);
        EXPECT_EQ(header.GameName, name);
        // Suits comes from the last header line (18). Reading it as 2 shows the header was read to
        // its end past the long name.
        EXPECT_EQ(header.Definition.Suits, 2);
    }
}

TEST(GameFiles, EveryMoveFieldOutsideTheBoardIsRefused)
{
    Files t;
    const QString path = t.folder("games") + "/Moves.qx0";
    struct Case {
        int field;
        int value;
    };
    // Each value is one step outside its field's range. Fields 0, 3 and 6 refuse 52. Fields 1 and
    // 4 refuse 5. Fields 2 and 5 refuse 21. Field 7 refuses -2 and 52, so -1 is valid there. Field
    // 8 refuses 4, and field 9 refuses 2.
    const std::vector<Case> refused = {
        {0, -1}, {0, 52}, {1, -1}, {1, 5},  {2, -1}, {2, 21}, {3, -1}, {3, 52}, {4, -1}, {4, 5},
        {5, -1}, {5, 21}, {6, -1}, {6, 52}, {7, -2}, {7, 52}, {8, -1}, {8, 4},  {9, -1}, {9, 2},
    };
    for (const Case &c : refused) {
        std::vector<int> bad = kGoodMove;
        bad[c.field] = c.value;
        // The bad move is the second: the text names line 20.
        writeBytes(path, TextFile::joinLines(freecellHeader() << moveLine(kGoodMove) << moveLine(bad)));
        QString text;
        EXPECT_EQ(errorOf([&] { mFile::ReadSavedGame(t.ctx, path); }, &text), err::BadSavedGame)
            << "field " << c.field << " value " << c.value;
        EXPECT_TRUE(text.contains(QStringLiteral("line 20 "))) << text.toStdString();
    }
    // edges puts each field at its highest accepted value, except field 7, which is at its lowest
    // (-1). low puts most fields at 0 and field 7 at 51.
    const std::vector<int> edges = {51, 4, 20, 51, 4, 20, 51, -1, 3, 1};
    const std::vector<int> low = {0, 0, 0, 0, 0, 0, 0, 51, 0, 0};
    // The edges pass the range check; whether they fit the dealt game is the redo's matter.
    const QStringList lines = freecellHeader() << moveLine(edges) << moveLine(low);
    // Parsing and CheckSavedGame are called directly, with no deal and no redo. Only the range
    // check is exercised, so the two moves need not fit any board.
    LoadedGame game{mFile::ParseGameHeader(lines, path), cEngine::ParseMoves(lines, path), {}};
    EXPECT_EQ(errorOf([&] { mFile::CheckSavedGame(game, path); }), 0);
    // The check leaves the move list whole.
    EXPECT_EQ(game.moves.size(), 2);
}

TEST(GameFiles, ARefusedDamagedOrMissingFileLeavesTheGameInPlay)
{
    Files t;
    const QString dir = t.folder("games");
    // A running game with one move and a clock at 40. Every refused open below must leave all of
    // it as it is.
    t.gp().PlayNumber("Freecell", GameNumber::fromNumber(9));
    t.moveToFreeCell(4);
    t.gp().setTime(40);
    const GameState before = stateOf(t);
    // Recorded before any open, to show later that no failed open ended the game, since ending it
    // would auto-save a file.
    const QStringList autoSaved = QDir(t.ctx.data().AutoSaveFolder()).entryList(QDir::Files);

    QStringList badHeader = freecellHeader();
    badHeader[11] = " 0 ";
    QStringList badNumber = freecellHeader();
    badNumber[9] = " six ";
    std::vector<int> badMove = kGoodMove;
    badMove[4] = 9;
    // Each file fails at a different stage: a range, a word, a field count, a blank line after the
    // moves, a header cut at 12 lines, and finally a move in range that does not fit the dealt
    // board.
    const std::vector<std::pair<const char *, QStringList>> files = {
        {"no tableau piles", badHeader},
        {"a move to area 9", freecellHeader() << moveLine(kGoodMove) << moveLine(badMove)},
        {"a word in the header", badNumber},
        {"nine numbers", freecellHeader() << " 1  0  3  6  4  0  0  0  0 "},
        {"an empty line after the moves", freecellHeader() << moveLine(kGoodMove) << ""},
        {"a short header", freecellHeader().mid(0, 12)},
        // Every value in range, but card 51 lies under six others on the dealt board.
        {"a move that does not fit the deal",
         freecellHeader() << moveLine({0, 0, 3, 6, 4, 0, 0, 0, 0, 0}) << moveLine({51, 0, 0, 0, 4, 1, 0, 0, 0, 0})},
    };
    for (const auto &[what, lines] : files) {
        const QString path = dir + "/Bad.qx0";
        writeBytes(path, TextFile::joinLines(lines));
        // PlayFile and PlayPendFile must each raise an error. Neither may change the snapshot,
        // delete the file, reset the clock or stop the game.
        EXPECT_NE(errorOf([&] { t.gp().PlayFile(path, true); }), 0) << what;
        EXPECT_EQ(stateOf(t), before) << what;
        // A pending-list game is refused the same way, and its file stays.
        EXPECT_NE(errorOf([&] { t.gp().PlayPendFile(path); }), 0) << what;
        EXPECT_EQ(stateOf(t), before) << what;
        EXPECT_TRUE(QFile::exists(path)) << what;
        EXPECT_EQ(t.gp().Time(), 40) << what;
        EXPECT_TRUE(t.gp().Game_Running()) << what;
    }
    QString text;
    EXPECT_EQ(errorOf([&] { t.gp().PlayFile(dir + "/Bad.qx0", true); }, &text), err::BadSavedGame);
    EXPECT_TRUE(text.contains(dir + "/Bad.qx0") && text.contains("move 2 (line 20)")) << text.toStdString();
    // A missing path gives FileNotFound, an error distinct from BadSavedGame, and the game is
    // still untouched.
    EXPECT_EQ(errorOf([&] { t.gp().PlayFile(dir + "/Missing.qx0", true); }), err::FileNotFound);
    EXPECT_EQ(stateOf(t), before);
    // The game was never ended: nothing was auto-saved for it.
    EXPECT_EQ(QDir(t.ctx.data().AutoSaveFolder()).entryList(QDir::Files), autoSaved);
}

// A file is kept only when each of its moves is one the rules of its game allow, so a
// hand-made move or another deal's moves under this deal's number are refused.
TEST(GameFiles, AMoveTheRulesRefuseIsRefusedAndNamed)
{
    Files t;
    const QString dir = t.folder("games");
    t.gp().PlayNumber("Freecell", GameNumber::fromNumber(12345));
    // Skips piles whose top card's Num equals BaseNum. The chosen card is one whose number is not
    // the base one, as the comment at the hand-made move describes.
    int pile = 0;
    while (t.play().Num(t.play().GetTopPicID(cGames::Tableau, pile)) == t.play().BaseNum())
        ++pile;
    const int card = t.play().GetTopPicID(cGames::Tableau, pile);
    const int top = t.play().GetTop(cGames::Tableau, pile);
    // The first move fits the board, yet puts a card other than an Ace on an empty foundation.
    const QString handMade = dir + "/HandMade.qx0";
    // A single move: that top card taken from its pile, written under the header's deal number
    // 12345.
    writeBytes(handMade, TextFile::joinLines(freecellHeader() << moveLine({card, 0, pile, top, 3, 0, 0, 0, 0, 0})));

    // Deal 77 with a move from one tableau pile onto another, as a drop makes it.
    t.gp().PlayNumber("Freecell", GameNumber::fromNumber(77));
    int runPile = -1;
    // Tries every ordered pair of tableau piles and makes the first move TableauAccepts. The loop
    // conditions stop both loops once runPile is set, so exactly one move is made.
    for (int from = 0; from < 8 && runPile < 0; ++from) {
        const int c = t.play().GetTopPicID(cGames::Tableau, from);
        for (int to = 0; to < 8 && runPile < 0; ++to) {
            if (!t.play().TableauAccepts(c, cGames::Tableau, from, to))
                continue;
            std::int32_t kind = cEngine::KindPlain;
            t.play().MoveCard(c, cGames::Tableau, to, t.play().GetTop(cGames::Tableau, to) + 1, kind, 0, 0, true);
            runPile = to;
        }
    }
    ASSERT_GE(runPile, 0);
    const QString own = dir + "/Own.qx0";
    // Deal 77 with its one move is saved. Its lines are then reused for three files: Own, Run and
    // Other.
    t.engine().SavetoFile(own);
    QStringList lines = TextFile::readLines(own);
    // Then the run of two cards that move made, lifted whole into a free cell.
    const int runPos = t.play().GetTop(cGames::Tableau, runPile) - 1;
    const QString run = dir + "/Run.qx0";
    writeBytes(run, TextFile::joinLines(QStringList(lines) << moveLine(
                                            {t.play().GetPicID(cGames::Tableau, runPile, runPos), cGames::Tableau,
                                             runPile, runPos, cGames::FreeCell, 0, 0, 1, 0, 0})));
    lines[1] = " 78 ";
    const QString other = dir + "/Other.qx0";
    writeBytes(other, TextFile::joinLines(lines));

    t.gp().PlayNumber("Bouquet", GameNumber::fromNumber(3));
    const GameState before = stateOf(t);
    for (const QString &path : {handMade, other}) {
        QString text;
        EXPECT_EQ(errorOf([&] { t.gp().PlayFile(path, true); }, &text), err::BadSavedGame) << path.toStdString();
        EXPECT_TRUE(text.contains(path) && text.contains("move 1 (line 19) breaks the rules")) << text.toStdString();
        EXPECT_EQ(stateOf(t), before) << path.toStdString();
    }
    // A free cell takes one card: the run is refused at its own move, which is named.
    QString text;
    EXPECT_EQ(errorOf([&] { t.gp().PlayFile(run, true); }, &text), err::BadSavedGame);
    EXPECT_TRUE(text.contains(QStringLiteral("move 2 (line 20) breaks the rules")) &&
                text.contains(QStringLiteral("Tableau (Pile %1, Card %2) to Reserve (Pile 1, Card 1) breaks the rules")
                                  .arg(runPile + 1)
                                  .arg(runPos + 1)))
        << text.toStdString();
    EXPECT_EQ(stateOf(t), before);
    // With its own number the same moves open.
    t.gp().PlayFile(own, false);
    EXPECT_EQ(t.gp().GameNo().value(), 77);
    EXPECT_EQ(t.engine().GetTransID(), 1);
}

// Games played as a player plays them, by drags, double-clicks and automatic moves, open
// again in every built-in game and in a studio game.
TEST(GameFiles, GamesPlayedOnTheBoardOpenAgainInEveryGame)
{
    Files t;
    // Automatic play is on, so moves the program makes by itself are in the saved files too.
    mOptions::SetAutoPlay(t.ctx, 1);
    // A studio game named Wide, made playable by name after Refresh_NewGames, and played alongside
    // the built-in games.
    writeBytes(t.ctx.data().GamesFolder() + "/Wide.gam", "\"Wide\"\r\n8,6,13,0,1,2,0\r\n0,0,0\r\n4,0\r\n");
    t.ctx.data().Refresh_NewGames();
    QStringList names{"Wide"};
    for (const mStudio::BuiltInGame &g : mStudio::BuiltInGames())
        names << QString::fromLatin1(g.name);
    const QString path = t.folder("games") + "/Played.qx0";
    // A fixed seed gives the same deals and the same choices on every run.
    std::mt19937 draws(7);
    // Returns 0 to n-1 as the next draw modulo n. For example, n = 8 gives the eight ways chosen
    // below.
    auto below = [&](int n) { return static_cast<int>(draws() % static_cast<unsigned>(n)); };
    int moves = 0;
    for (const QString &name : names) {
        // Deal numbers from 1000 to 30999.
        t.gp().PlayNumber(name, GameNumber::fromNumber(1000 + below(30000)));
        cPlay &p = t.play();
        const cGames &g = t.ctx.games();
        CardSurface &surface = t.ctx.surface();
        // A press 500 x 300 twips inside the card; true when it lifts the card.
        auto press = [&](int card) {
            // Sets the press point 500 by 300 twips inside the card's top-left corner and resets
            // gDragCount before MouseDown. Its result decides whether a drop follows.
            const PicRef pic{PicArray::Card, card};
            DragState &d = p.drag();
            d.gDragCount = 0;
            d.gPressX = 500;
            d.gPressY = 300;
            d.gPressLeft = static_cast<int>(surface.left(pic));
            d.gPressTop = static_cast<int>(surface.top(pic));
            return p.MouseDown(card, p.Cell(card), p.Pile(card), p.Pos(card));
        };
        // A drag of the lifted card's corner onto a slot and a release there.
        auto dropOn = [&](int card, int area, int slot) {
            const PicRef pic{PicArray::Card, card};
            // A tableau target aims at the current top position; other areas aim at position 0.
            // The pointer moves so that the same 500 by 300 offset puts the card's corner on that
            // slot's coordinates.
            const int pos = area == cGames::Tableau ? p.GetTop(area, slot) : 0;
            p.MouseMove(card, p.Pile(card), p.Pos(card), g.GetCordX(area, slot, pos) - surface.left(pic) + 500,
                        g.GetCordY(area, slot, pos) - surface.top(pic) + 300);
            p.drag().gDragActive = false;
            p.MouseUp(card, p.Cell(card), p.Pile(card), p.Pos(card));
        };
        // Stops after 2000 tries, or once 60 moves are recorded.
        for (int tries = 0; tries < 2000 && t.engine().GetTransID() < 60; ++tries) {
            const int card = below(p.TotalCards());
            const int way = below(8);
            // One draw in eight double-clicks a card instead of dragging it.
            if (way == 0) {
                p.DoubleClick(card);
                continue;
            }
            // Tableau piles and foundations in a random order; now and then the free cells too.
            std::vector<std::pair<int, int>> targets;
            for (const int area : {cGames::Tableau, cGames::Foundation, cGames::FreeCell}) {
                // Free cells join the targets only when way is 1, one draw in eight.
                for (int slot = 0; slot < g.Piles(area) && (area != cGames::FreeCell || way == 1); ++slot)
                    targets.emplace_back(area, slot);
            }
            std::shuffle(targets.begin(), targets.end(), draws);
            const CardLocation from = p.GetLocation(card);
            // Tries the targets in shuffled order. It stops when the card cannot be lifted, or as
            // soon as it has left its cell or pile, meaning a drop was accepted.
            for (const auto &[area, slot] : targets) {
                if (!press(card))
                    break;
                dropOn(card, area, slot);
                if (p.GetLocation(card).Cell != from.Cell || p.GetLocation(card).Pile != from.Pile)
                    break;
            }
        }
        // Each game must have taken at least five moves, or its file would prove little.
        EXPECT_GE(t.engine().GetTransID(), 5) << name.toStdString();
        moves += t.engine().GetTransID();
        // Saved, then replaced by a Bouquet game and opened again. Only places are compared, as
        // the rest of the snapshot can differ after an open.
        t.engine().SavetoFile(path);
        const GameState played = stateOf(t);
        t.gp().PlayNumber("Bouquet", GameNumber::fromNumber(3));
        EXPECT_EQ(errorOf([&] { t.gp().PlayFile(path, false); }), 0) << name.toStdString();
        EXPECT_EQ(stateOf(t).places, played.places) << name.toStdString();
    }
    // Across every game, at least 400 moves went through save and open.
    EXPECT_GE(moves, 400);
}

TEST(GameFiles, AGoodFileEndsTheGameInPlayAndIsRedone)
{
    Files t;
    const QString path = t.folder("games") + "/Good.qx0";
    t.writeGame(path, 77);
    // A Bouquet game in play, which opening the good file must end.
    t.gp().PlayNumber("Bouquet", GameNumber::fromNumber(3));
    t.gp().PlayFile(path, false);
    EXPECT_EQ(t.gp().GameName(), "Freecell");
    EXPECT_EQ(t.gp().GameNo().value(), 77);
    EXPECT_EQ(t.gp().Game_Status(), cGamePlay::Playing);
    // The file opens as unfinished play with both moves redone. Free cells 0 and 1 each hold one
    // card at position 0.
    EXPECT_EQ(t.gp().Game_LoadingType(), cGamePlay::Unfinished);
    EXPECT_EQ(t.engine().GetTransID(), 2);
    EXPECT_EQ(t.play().GetTop(cGames::FreeCell, 0), 0);
    EXPECT_EQ(t.play().GetTop(cGames::FreeCell, 1), 0);
    // The Bouquet game was ended as lost and auto-saved.
    EXPECT_TRUE(QFile::exists(t.ctx.data().AutoSaveFolder() + "/Bouquet-3.qx0"));
}

TEST(GameFiles, AGameWhoseStudioGameChangedSinceItWasSavedPlaysWithItsHeadersDefinition)
{
    Files t;
    const QString studio = t.ctx.data().GamesFolder() + "/Wide.gam";
    // Wide starts with four free cells; the rewrite below leaves it with one.
    writeBytes(studio, "\"Wide\"\r\n8,6,13,0,1,2,0\r\n0,0,0\r\n4,0\r\n");
    t.ctx.data().Refresh_NewGames();
    const QString path = t.folder("games") + "/Wide.qx0";
    t.gp().PlayNumber("Wide", GameNumber::fromNumber(5));
    t.moveToFreeCell(0);
    t.moveToFreeCell(1);
    t.engine().SavetoFile(path);
    // The studio game now has one free cell: the second move no longer fits it.
    writeBytes(studio, "\"Wide\"\r\n8,6,13,0,1,2,0\r\n0,0,0\r\n1,0\r\n");

    t.gp().PlayNumber("Bouquet", GameNumber::fromNumber(3));
    // The board is dealt from the header's definition, not the current studio file. That gives
    // four free cells, so the second move, into cell 1, is redone.
    t.gp().PlayFile(path, false);
    EXPECT_EQ(t.gp().GameName(), "Wide");
    EXPECT_EQ(t.engine().GetTransID(), 2);
    EXPECT_EQ(t.ctx.games().Piles(cGames::FreeCell), 4);
    EXPECT_EQ(t.play().GetTop(cGames::FreeCell, 1), 0);
    // Kept again, it is kept with the definition its board was dealt from.
    t.engine().SavetoFile(path);
    // A save after the open writes the definition the board was dealt from, with four free cells,
    // not the current studio file.
    EXPECT_EQ(mFile::ReadSavedGame(t.ctx, path).header.Definition.RPiles, 4);
    // A new deal of the name takes the studio game as it is now.
    t.gp().Restart();
    EXPECT_EQ(t.ctx.games().Piles(cGames::FreeCell), 1);
}

// A table whose card pictures can be made to fail, so a deal fails after its file was read.
struct BreakableTable : DisplayList {
    bool broken = false;
    void load(PicRef pic) override
    {
        if (broken)
            raiseError(err::PathFileAccess, "The table cannot show the cards");
        DisplayList::load(pic);
    }
};
struct TableParts {
    BreakableTable table;
};
// TableParts is listed first, so its table is built before Files and GameContext receive its
// address. Base classes are initialized in declaration order.
struct PendingFiles : TableParts, Files {
    PendingFiles() : Files(&table) {}
};

TEST(GameFiles, APendingGameKeepsItsFileUntilItRunsAndAfterAFailedStart)
{
    PendingFiles t;
    const QString path = t.folder("pending") + "/Freecell-77.qx0";
    t.writeGame(path, 77);
    kMenu &menu = t.ctx.menu();
    menu.AddItem("Freecell-77 (0% Completed)", path, {}, 300, menu.AddStaticItem("mPendMain", "Pending List", true),
                 -1);
    ASSERT_TRUE(t.ctx.menu().HasItem(path));

    // With the table broken, the pending game fails to start. The file, the menu caption and the
    // item's enabled state all stay as they were.
    t.table.broken = true;
    EXPECT_EQ(errorOf([&] { t.gp().PlayPendFile(path); }), err::PathFileAccess);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(t.ctx.menu().ItemCaption(path), "Freecell-77 (0% Completed)");
    EXPECT_TRUE(t.ctx.menu().ItemEnabled(path));

    t.table.broken = false;
    // Once it runs, the pending file is removed and the caption gains " - (Now Playing)".
    t.gp().PlayPendFile(path);
    EXPECT_EQ(t.gp().Game_Status(), cGamePlay::Playing);
    EXPECT_TRUE(t.gp().IsPending());
    EXPECT_EQ(t.engine().GetTransID(), 2);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(t.ctx.menu().ItemCaption(path), "Freecell-77 (0% Completed) - (Now Playing)");
}

// ---- The Open dialog --------------------------------------------------------------

TEST(GameFiles, OpenDialogOffersBothKindsFromTheRememberedFolder)
{
    Files t;
    // An empty answer stands for a cancelled dialog.
    t.dialogs.expectOpen({});
    mFile::OpenGameDialog(t.ctx);
    const FileDialogRequest &r = t.dialogs.last().request;
    // The classic form: description and pattern pairs separated by "|". QtFileDialog::toQtFilter
    // converts it.
    EXPECT_EQ(r.filter, "Brackenfold 6.0 InComplete Game (*.qx0)|*.qx0|Brackenfold 6.0 Finished Game (*.qx1)|*.qx1");
    EXPECT_EQ(r.folder, t.saved());
    EXPECT_TRUE(r.fileName.isEmpty());
    // Cancelling changes nothing.
    EXPECT_EQ(t.gp().Game_Status(), cGamePlay::NoGame);
    EXPECT_TRUE(t.storedInitDir().isEmpty());

    // A folder remembered but deleted since: the saved-games folder.
    const QString other = t.folder("other");
    mGen1::SetSaveInitDir(t.ctx, other);
    t.dialogs.expectOpen({});
    mFile::OpenGameDialog(t.ctx);
    // A remembered folder that exists is where the dialog opens. Once it is deleted, the dialog
    // falls back to the saved-games folder.
    EXPECT_EQ(t.dialogs.last().request.folder, other);
    QDir(other).removeRecursively();
    t.dialogs.expectOpen({});
    mFile::OpenGameDialog(t.ctx);
    EXPECT_EQ(t.dialogs.last().request.folder, t.saved());
}

TEST(GameFiles, OpeningPlaysTheFileAndOnlyThenRemembersItsFolder)
{
    Files t;
    const QString dir = t.folder("games");
    const QString unfinished = dir + "/Game.qx0";
    t.writeGame(unfinished, 77);
    const QStringList opened = mRecent::GetRecent(t.ctx, mRecent::kOpened);

    // A damaged file: nothing remembered, nothing listed.
    const QString bad = t.folder("bad") + "/Bad.qx0";
    // A file holding only a name line runs out of input while the header is read, giving
    // InputPastEnd. No folder is remembered, the recent list is unchanged and no game starts.
    writeBytes(bad, "Freecell\r\n");
    t.dialogs.expectOpen(bad);
    EXPECT_EQ(errorOf([&] { mFile::OpenGameDialog(t.ctx); }), err::InputPastEnd);
    EXPECT_TRUE(t.storedInitDir().isEmpty());
    EXPECT_EQ(mRecent::GetRecent(t.ctx, mRecent::kOpened), opened);
    EXPECT_EQ(t.gp().Game_Status(), cGamePlay::NoGame);

    t.dialogs.expectOpen(unfinished);
    mFile::OpenGameDialog(t.ctx);
    EXPECT_EQ(t.gp().Game_Status(), cGamePlay::Playing);
    EXPECT_EQ(t.engine().GetTransID(), 2);
    // Only a successful open stores the folder. It is then both stored and returned by
    // GetSaveInitDir.
    EXPECT_EQ(t.storedInitDir(), dir);
    EXPECT_EQ(mGen1::GetSaveInitDir(t.ctx), dir);

    // A finished game written in capitals is replayed, not played.
    const QString finished = dir + "/Won.QX1";
    QFile::copy(unfinished, finished);
    t.dialogs.expectOpen(finished);
    // The upper-case .QX1 extension still counts as finished. The game is replayed: both moves are
    // loaded (TransTop 2) but none is applied (TransID 0).
    mFile::OpenGameDialog(t.ctx);
    EXPECT_EQ(t.gp().Game_Status(), cGamePlay::Replaying);
    EXPECT_EQ(t.engine().GetTransID(), 0);
    EXPECT_EQ(t.engine().GetTransTop(), 2);
}

TEST(GameFiles, AFileDeletedBeforeItOpensDoesNothing)
{
    Files t;
    const QString path = t.folder("games") + "/Gone.qx0";
    t.writeGame(path);
    t.gp().PlayNumber("Freecell", GameNumber::fromNumber(4));
    const GameState before = stateOf(t);
    QFile::remove(path);
    t.dialogs.expectOpen(path);
    // Called bare, so an error raised here would fail the test. The deleted file leaves the game
    // and the remembered folder unchanged.
    mFile::OpenGameDialog(t.ctx);
    EXPECT_EQ(stateOf(t), before);
    EXPECT_TRUE(t.storedInitDir().isEmpty());
    // A folder of that name is no file either.
    QDir().mkpath(path);
    // A folder at the chosen path is treated like a missing file.
    t.dialogs.expectOpen(path);
    mFile::OpenGameDialog(t.ctx);
    EXPECT_EQ(stateOf(t), before);
}

// ---- The Save dialog --------------------------------------------------------------

TEST(GameFiles, SaveDialogProposesNameNumberAndTheKindsOwnFilter)
{
    Files t;
    t.gp().PlayNumber("Mania", GameNumber::fromNumber(1234));
    t.dialogs.expectSave({});
    // IncExt gives the .qx0 filter and extension; FinExt, below, gives .qx1. Overwriting an
    // existing file must be confirmed.
    mFile::SaveGameDialog(t.ctx, t.ctx.data().IncExt());
    FileDialogRequest r = t.dialogs.last().request;
    EXPECT_EQ(r.filter, "Brackenfold 6.0 InComplete Game (*.qx0)|*.qx0");
    EXPECT_EQ(r.defaultExt, ".qx0");
    EXPECT_EQ(r.fileName, "Mania-1234.qx0");
    EXPECT_EQ(r.folder, t.saved());
    EXPECT_TRUE(r.promptOverwrite);

    t.dialogs.expectSave({});
    mFile::SaveGameDialog(t.ctx, t.ctx.data().FinExt());
    r = t.dialogs.last().request;
    EXPECT_EQ(r.filter, "Brackenfold 6.0 Finished Game (*.qx1)|*.qx1");
    EXPECT_EQ(r.defaultExt, ".qx1");
    EXPECT_EQ(r.fileName, "Mania-1234.qx1");

    // A name read from a file never proposes a place outside the folder.
    t.gp().setGameName("../../Mania");
    t.dialogs.expectSave({});
    mFile::SaveGameDialog(t.ctx, t.ctx.data().IncExt());
    EXPECT_EQ(t.dialogs.last().request.fileName, ".._.._Mania-1234.qx0");
}

TEST(GameFiles, SavingWritesTheGameAndMakesItsFolderTheStartOfBothDialogs)
{
    Files t;
    t.gp().PlayNumber("Mania", GameNumber::fromNumber(1234));
    t.moveToFreeCell(0);
    const QString dir = t.folder("mine");
    const QString path = dir + "/Kept.qx0";
    t.dialogs.expectSave(path);
    mFile::SaveGameDialog(t.ctx, t.ctx.data().IncExt());
    // The file holds exactly the bytes SavedGameBytes gives for the game in play.
    EXPECT_EQ(bytesOf(path), t.engine().SavedGameBytes());
    const LoadedGame game = mFile::ReadSavedGame(t.ctx, path);
    EXPECT_EQ(game.header.GameName, "Mania");
    EXPECT_EQ(game.moves.size(), 1);
    // The save stores its folder, and both the Open and Save dialogs then start there.
    EXPECT_EQ(t.storedInitDir(), dir);

    t.dialogs.expectOpen({});
    mFile::OpenGameDialog(t.ctx);
    EXPECT_EQ(t.dialogs.last().request.folder, dir);
    t.dialogs.expectSave({});
    mFile::SaveGameDialog(t.ctx, t.ctx.data().IncExt());
    EXPECT_EQ(t.dialogs.last().request.folder, dir);
}

TEST(GameFiles, ACancelledSaveOrANameWithoutAFolderSavesNothing)
{
    Files t;
    t.gp().PlayNumber("Mania", GameNumber::fromNumber(1234));
    const QStringList savedList = mRecent::GetRecent(t.ctx, mRecent::kSaved);
    // Three answers: empty (cancelled), a bare name with no folder, and a path into a folder that
    // does not exist. None may write, remember or list anything.
    for (const QString &answer : {QString(), QStringLiteral("Mania-1234.qx0"), t.home.path() + "/NoSuchFolder/A.qx0"}) {
        t.dialogs.expectSave(answer);
        mFile::SaveGameDialog(t.ctx, t.ctx.data().IncExt());
        EXPECT_TRUE(t.storedInitDir().isEmpty()) << answer.toStdString();
        EXPECT_EQ(mRecent::GetRecent(t.ctx, mRecent::kSaved), savedList);
    }
    // Neither a file in the working folder nor the missing folder is created.
    EXPECT_FALSE(QFile::exists("Mania-1234.qx0"));
    EXPECT_FALSE(QFileInfo::exists(t.home.path() + "/NoSuchFolder"));
    EXPECT_EQ(mFile::GetSavedGames(t.ctx), QStringList{"0"});
}

TEST(GameFiles, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    Files t;
    t.gp().PlayNumber("Mania", GameNumber::fromNumber(1234));
    const QStringList savedList = mRecent::GetRecent(t.ctx, mRecent::kSaved);
    // A full disk: the new content has no room.
    const QString dir = t.folder("mine");
    // The old file is written before the disk is filled, so it exists with known bytes when the
    // save fails for lack of room.
    FullDisk disk(dir);
    const QString path = dir + "/Mania-1234.qx0";
    writeBytes(path, "old\r\n");
    disk.fill();
    t.dialogs.expectSave(path);
    QString text;
    // The error is PathFileAccess and names the path. The old bytes survive, so the old file must
    // not be emptied before the new content is written.
    EXPECT_EQ(errorOf([&] { mFile::SaveGameDialog(t.ctx, t.ctx.data().IncExt()); }, &text), err::PathFileAccess);
    EXPECT_TRUE(text.contains(path));
    EXPECT_EQ(bytesOf(path), QByteArray("old\r\n"));
    EXPECT_TRUE(t.storedInitDir().isEmpty());
    EXPECT_EQ(mRecent::GetRecent(t.ctx, mRecent::kSaved), savedList);
}

TEST(GameFiles, ClassicFiltersBecomeQtFilters)
{
    // Each description and pattern pair becomes "description (patterns)", and pairs are joined by
    // ";;". Patterns separated by ";" are joined by spaces.
    EXPECT_EQ(QtFileDialog::toQtFilter(
                  "Brackenfold 6.0 InComplete Game (*.qx0)|*.qx0|Brackenfold 6.0 Finished Game (*.qx1)|*.qx1"),
              "Brackenfold 6.0 InComplete Game (*.qx0);;Brackenfold 6.0 Finished Game (*.qx1)");
    // Qt reads the patterns from the brackets that end the description.
    EXPECT_EQ(QtFileDialog::toQtFilter("Pictures|*.bmp;*.jpg|Text (old)|*.txt"),
              "Pictures (*.bmp *.jpg);;Text (old) (*.txt)");
    // Patterns the description already lists show once, in Qt's form.
    EXPECT_EQ(QtFileDialog::toQtFilter("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|Text File (*.txt) |*.txt"),
              "Pictures (*.bmp *.jpg *.gif);;Text File (*.txt)");
    // The bracketed list in the description differs from the actual pattern, so the description is
    // kept as it is and "(*.bmp)" is added.
    EXPECT_EQ(QtFileDialog::toQtFilter("Old (*.bmp;*.gif)|*.bmp"), "Old (*.bmp;*.gif) (*.bmp)");
    // Text without "|" is kept as it is, and empty text gives empty text.
    EXPECT_EQ(QtFileDialog::toQtFilter("Lonely"), "Lonely");
    EXPECT_EQ(QtFileDialog::toQtFilter({}), QString());
}
