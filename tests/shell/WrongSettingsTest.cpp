// A settings file edited by hand: a text where a number belongs is read as unset in every
// numeric setting, told once by name, and stops nothing the program does. The notices of
// the start come in one box, and no settings box ever opens over another.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include "appearance/frmAnimation.h"
#include "appearance/frmCardDeck.h"
#include "engine/cEngine.h"
#include "shell/cGamePlay.h"
#include "shell/mToolbar.h"
#include "store/cRegistry.h"
#include "support/RefusingWriter.h"
#include "support/WindowContext.h"

namespace {

const QString kProduct = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Quillmere Technologies\\Brackenfold 6.0\\6.0\\");

// Every kind of numeric setting the program reads, by section.
QList<QPair<QString, QString>> numericSettings()
{
    QList<QPair<QString, QString>> keys;
    for (const char *name : {"GameSave", "EnableInc", "EnableFin", "ShowTime", "ShowScore", "ShowMoves",
                             "ShowCardsLeft", "RangeIndex", "ShowToolbar", "AutoPlay"})
        keys.append({QStringLiteral("Options"), QString::fromLatin1(name)});
    for (const char *name : {"BackIndex", "TextureIndex", "ColorIndex", "ImageIndex", "FadeIndex", "EnableTile",
                             "WPTimerValue", "DeckIndex"})
        keys.append({QStringLiteral("BackGround"), QString::fromLatin1(name)});
    for (const char *name : {"CardSpeed", "UndoSpeed", "UndoallSpeed", "ReplaySpeed"})
        keys.append({QStringLiteral("Animation"), QString::fromLatin1(name)});
    keys.append({QStringLiteral("General"), QStringLiteral("UnFin")});
    keys.append({QStringLiteral("Tools"), QStringLiteral("AutoSaveTab")});
    keys.append({QStringLiteral("Finish"), QStringLiteral("AddtoFav")});
    keys.append({QStringLiteral("Finish"), QStringLiteral("SaveFile")});
    keys.append({QStringLiteral("HotGames"), QStringLiteral("Freecell")});
    for (int n = 1; n <= mToolbar::kButtonCount; ++n)
        keys.append({QStringLiteral("Toolbar"), mToolbar::GetButtonDef(n).Key});
    return keys;
}

// Writes a text where each number belongs, as by hand, behind the program's back.
void damage(WindowContext &t, const QList<QPair<QString, QString>> &keys)
{
    SettingsFile other(t.ctx.registry().settingsFile().path());
    for (const auto &[section, name] : keys)
        ASSERT_EQ(other.setValue(kProduct + section, name, SettingsValue::string(QStringLiteral("fast"))),
                  SettingsFile::Status::Ok);
    QCoreApplication::processEvents();
}

int occurrences(const QString &text, const QString &section, const QString &name)
{
    return static_cast<int>(text.count(QStringLiteral("\"%1\\%2\"").arg(section, name)));
}

} // namespace

TEST(WrongSettings, WhatTheStartMeetsIsToldInOneBoxOnceTheWindowAndItsGameStand)
{
    WindowContext t;
    RefusingWriter refusing;
    refusing.why = QStringLiteral("Read-only file system");
    // Twenty values the start reads: the caption's, the commands', the table's, the deal's.
    QList<QPair<QString, QString>> read;
    for (const char *name :
         {"RangeIndex", "AutoPlay", "ShowTime", "ShowScore", "ShowMoves", "ShowCardsLeft", "ShowToolbar"})
        read.append({QStringLiteral("Options"), QString::fromLatin1(name)});
    for (const char *name : {"BackIndex", "ColorIndex", "FadeIndex", "WPTimerValue", "DeckIndex"})
        read.append({QStringLiteral("BackGround"), QString::fromLatin1(name)});
    for (const char *name : {"New", "Select", "Restart", "Open", "Save", "Undo", "Redo", "AutoPlay"})
        read.append({QStringLiteral("Toolbar"), QString::fromLatin1(name)});
    damage(t, read);
    damage(t, {{QStringLiteral("Animation"), QStringLiteral("UndoSpeed")}});

    t.ctx.registry().BeginStartup();
    t.ctx.registry().ReportNotice(QStringLiteral("A further word about the settings."));
    // The first player cannot be stored: the write failure waits with the rest.
    t.ctx.registry().settingsFile().setWriter(&refusing);
    bool windowUp = false;
    bool gameStands = false;
    t.box.whileOpen([&] {
        windowUp = t.window->isVisible();
        gameStands = t.gp().Game_Status() == cGamePlay::Playing;
    });
    t.box.expect(MsgResult::Ok);
    t.window->Form_Load(QString());
    t.ctx.registry().settingsFile().setWriter(nullptr);

    ASSERT_EQ(t.box.prompts().size(), 1);
    EXPECT_TRUE(windowUp);
    EXPECT_TRUE(gameStands);
    const QString text = t.box.last().text;
    for (const auto &[section, name] : read)
        EXPECT_EQ(occurrences(text, section, name), 1) << name.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("20 settings"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A further word about the settings."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The settings cannot be saved to the file"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Read-only file system"))) << text.toStdString();

    // Read first after the start, a value is told at once and on its own.
    t.moveToFreeCell(2);
    t.box.expect(MsgResult::Ok, QStringLiteral("\"Animation\\UndoSpeed\""));
    t.window->DoCommand(QStringLiteral("Undo"));
    ASSERT_EQ(t.box.prompts().size(), 2);
    EXPECT_TRUE(t.box.last().text.contains(QStringLiteral("holds a setting that")));
}

TEST(WrongSettings, AValueReadWhileASettingsBoxIsOpenIsToldAfterItCloses)
{
    WindowContext t;
    t.window->StartFirstGame(QString());
    t.moveToFreeCell(2);
    damage(t, {{QStringLiteral("Animation"), QStringLiteral("UndoSpeed")},
               {QStringLiteral("Options"), QStringLiteral("AutoPlay")}});

    // The window's tick reads AutoPlay inside the box that tells of UndoSpeed.
    qsizetype boxesWhileOpen = 0;
    t.box.whileOpen([&] {
        t.window->tmrMain_Timer();
        boxesWhileOpen = t.box.prompts().size();
    });
    t.box.expect(MsgResult::Ok, QStringLiteral("\"Animation\\UndoSpeed\""));
    t.box.expect(MsgResult::Ok, QStringLiteral("\"Options\\AutoPlay\""));
    t.window->DoCommand(QStringLiteral("Undo"));

    EXPECT_EQ(boxesWhileOpen, 1);
    ASSERT_EQ(t.box.prompts().size(), 2);
    EXPECT_EQ(occurrences(t.box.last().text, QStringLiteral("Animation"), QStringLiteral("UndoSpeed")), 0);
}

TEST(WrongSettings, ATextInEveryNumericSettingLeavesTheProgramAbleToDeal)
{
    WindowContext t;
    t.box.allowNotices();
    {
        // Written as by hand, behind the program's back.
        SettingsFile other(t.ctx.registry().settingsFile().path());
        for (const auto &[section, name] : numericSettings())
            ASSERT_EQ(other.setValue(kProduct + section, name, SettingsValue::string(QStringLiteral("fast"))),
                      SettingsFile::Status::Ok);
    }
    QCoreApplication::processEvents();

    t.window->StartFirstGame(QString());
    ASSERT_EQ(t.gp().Game_Status(), cGamePlay::Playing);
    t.moveToFreeCell(2);
    t.moveToFreeCell(3);
    const int moves = t.engine().GetTransTop();
    for (const char *command : {"Undo", "Redo", "UndoAll", "RedoAll"})
        t.window->DoCommand(QString::fromLatin1(command));
    EXPECT_EQ(t.engine().GetTransID(), moves);
    {
        frmAnimation animation(t.ctx);
        animation.cmdOK->click();
        EXPECT_EQ(animation.result(), QDialog::Accepted);
        frmCardDeck deck(t.ctx);
        deck.cmdOK->click();
        EXPECT_EQ(deck.result(), QDialog::Accepted);
    }
    // F2 deals the next game.
    t.window->DoCommand(QStringLiteral("New"));
    EXPECT_EQ(t.gp().Game_Status(), cGamePlay::Playing);

    // Each damaged value is named once, with its file; none as a raw error.
    int deckIndex = 0;
    for (const RecordedPrompt &p : t.box.prompts()) {
        EXPECT_FALSE(p.text.contains(QStringLiteral("Type mismatch"))) << p.text.toStdString();
        if (p.text.contains(QStringLiteral("\"BackGround\\DeckIndex\""))) {
            ++deckIndex;
            EXPECT_TRUE(p.text.contains(QDir::toNativeSeparators(t.ctx.registry().settingsFile().path())));
        }
    }
    EXPECT_EQ(deckIndex, 1);
}
