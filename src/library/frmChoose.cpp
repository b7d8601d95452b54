/*
 * A modal dialog that asks for a game number, a game and a player. The constructor builds the
 * widgets and then runs Form_Load. Form_Load reads the highest allowed number into max_, proposes
 * a random number and fills both combo boxes. Select checks the number against max_ and requires a
 * chosen game, then makes the chosen player current. Only after that does it store the game name
 * and number in game_ and number_ and accept. Cancel simply rejects.
 */
#include "library/frmChoose.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Context.h"
#include "appearance/mCustomize.h"
#include "core/AppError.h"
#include "engine/mFunc.h"
#include "library/mChoose.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"
#include "store/cData.h"
#include "store/cRegistry.h"

using QtButtons::makeButton;

frmChoose::frmChoose(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Select a Game Number"));
    lblName = new QLabel(QStringLiteral("Enter a Game Number between"), this);
    // Initial text only; Form_Load replaces it with "0 and " followed by the formatted max_.
    lblRange = new QLabel(QStringLiteral("0 and 99,999"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    imcGames = new QComboBox(this);
    imcGames->setObjectName(QStringLiteral("imcGames"));
    imcPlayer = new QComboBox(this);
    imcPlayer->setObjectName(QStringLiteral("imcPlayer"));
    QtListFit::showChoicesWhole(imcGames);
    QtListFit::showChoicesWhole(imcPlayer);
    cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // As the dialog's default button, Select is the one pressed when Enter is hit in the number
    // field.
    cmdSelect->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Game:"), imcGames);
    form->addRow(QStringLiteral("Player:"), imcPlayer);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(lblRange);
    layout->addWidget(Text1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Errors thrown by the handler are caught and reported by the guard through the context's
    // messages instead of leaving the slot.
    connect(cmdSelect, &QPushButton::clicked, this,
            [this] { runGuarded(ctx_.messages(), [this] { cmdSelect_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Loading runs inside the constructor, so the dialog is already filled when the caller shows
    // it.
    runGuarded(ctx_.messages(), [this] { Form_Load(); });
}

void frmChoose::Form_Load()
{
    // max_ is read first because the range label below, the check in cmdSelect_Click and the
    // message in ShowRangeError all depend on it.
    max_ = mChoose::GetMaxGameNumber(ctx_);
    Text1->setText(mFunc::GetRandomGameNo(ctx_).toString());
    Text1->selectAll();
    Text1->setFocus();
    lblRange->setText(QStringLiteral("0 and ") + mChoose::FormatMax(max_));
    LoadGames();
    LoadPlayers();
}

void frmChoose::LoadGames()
{
    const cData &data = ctx_.data();
    imcGames->clear();
    // Games are numbered from 1 to TotalGames. With no games the box stays empty at index -1,
    // which makes Select refuse.
    for (std::int16_t i = 1; i <= data.TotalGames(); ++i)
        imcGames->addItem(data.GetGName(i));
    imcGames->setCurrentIndex(imcGames->count() > 0 ? 0 : -1);
    // The session's current game is preselected when its name is in the list; otherwise the first
    // game stays chosen.
    const int playing = imcGames->findText(ctx_.session().GameName());
    if (playing >= 0)
        imcGames->setCurrentIndex(playing);
}

void frmChoose::LoadPlayers()
{
    imcPlayer->clear();
    const std::int16_t count = mCustomize::GetPlayerCount(ctx_);
    for (std::int16_t i = 1; i <= count; ++i)
        imcPlayer->addItem(mCustomize::GetPlayer(ctx_, i));
    const int current = imcPlayer->findText(mCustomize::GetCurPlayer(ctx_));
    // Falls back to the first player when the current one is not listed, or to -1 when there are
    // none. At -1, Select skips the player step.
    imcPlayer->setCurrentIndex(current >= 0 ? current : (imcPlayer->count() > 0 ? 0 : -1));
}

void frmChoose::cmdSelect_Click()
{
    // A rejected number or a missing game shows the range message and leaves the dialog open.
    if (!mChoose::AcceptedNumber(Text1->text(), max_) || imcGames->currentIndex() < 0) {
        ShowRangeError();
        return;
    }
    // The player is made current before the window goes: when that fails the error is
    // shown and the window stays, rather than the deal being counted for another player.
    if (imcPlayer->currentIndex() >= 0) {
        const QString player = imcPlayer->currentText();
        if (!mCustomize::MakeCurrentOrSay(ctx_, player))
            return;
    }
    hide();
    // game_ and number_ are assigned only on this successful path; a cancelled dialog leaves them
    // untouched.
    game_ = imcGames->currentText();
    number_ = Text1->text();
    accept();
}

void frmChoose::ShowRangeError()
{
    ctx_.messages().show(mChoose::RangeMessage(max_), MsgButtons::Ok, MsgIcon::Information);
    // The field is reset to 0 and focused so a new number can be typed straight away.
    Text1->setText(QStringLiteral("0"));
    Text1->setFocus();
}
