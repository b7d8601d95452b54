/*
 * Asks for one line of text: a prompt above a line edit holding the starting text, with OK and
 * Cancel below. OK hands the text to the caller's check under the message box's guard and accepts
 * the dialog only when the check returns true; otherwise it stays open with the focus back on the
 * text. Cancel rejects the dialog.
 */
#include "scores/dlGInput.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/Guard.h"
#include "platform/MessageBox.h"
#include "platform/QtButtons.h"

using QtButtons::makeButton;

dlGInput::dlGInput(IMessageBox &box, const QString &prompt, const QString &text, Check check, QWidget *parent)
    : QDialog(parent), box_(box), check_(std::move(check))
{
    setWindowTitle(box.appTitle());
    Label1 = new QLabel(prompt, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(text, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Selected so that the first key typed replaces the starting text.
    Text1->selectAll();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // As the default button, Enter in the line edit presses OK and so runs the check.
    OKButton->setDefault(true);
    CancelButton = makeButton(this, "CancelButton", QStringLiteral("Cancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { runGuarded(box_, [this] { CancelButton_Click(); }); });
}

void dlGInput::OKButton_Click()
{
    bool done = false;
    // done starts false, so anything short of the check returning true keeps the dialog open.
    runGuarded(box_, [this, &done] { done = check_(Text1->text()); });
    if (done) {
        accept();
        return;
    }
    Text1->setFocus();
}

void dlGInput::CancelButton_Click()
{
    reject();
}
