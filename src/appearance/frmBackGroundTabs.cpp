// The Background dialog's tabs: their lists, previews, sliders and buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Context.h"
#include "appearance/frmBackGround.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"

using QtButtons::makeButton;

namespace {
// Every preview on every tab is a framed, centred label of the same fixed size,
// frmBackGround::PreviewWidth by PreviewHeight. The page passed in owns it.
QLabel *previewLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // With a fixed size, the label does not grow or shrink with the picture put in it, so the
    // tab's layout stays put.
    label->setFixedSize(QSize(frmBackGround::PreviewWidth, frmBackGround::PreviewHeight));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// Names a widget and hands back the same pointer, typed as it came in. Creating, naming and
// storing a widget then fit in one expression with no cast.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// buildTabs must run before SSTab1 is added to the layout below, since it is what creates SSTab1.
// Form_Load runs inside runGuarded with the context's message service, and its result is kept in
// loaded_.
frmBackGround::frmBackGround(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Customize Background"));
    buildTabs();

    Frame4 = named(new QGroupBox(QStringLiteral("Change Background Every"), this), "Frame4");
    imcTimer = named(new QComboBox(Frame4), "imcTimer");
    auto *timerLayout = new QHBoxLayout(Frame4);
    timerLayout->addWidget(imcTimer);
    chkTile = named(new QCheckBox(QStringLiteral("Tile Background"), this), "chkTile");
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("OK"));
    // As the dialog's default button, OK is pressed by Enter.
    cmdOK->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdApply = makeButton(this, "cmdApply", QStringLiteral("Apply"));

    auto *below = new QHBoxLayout;
    below->addWidget(Frame4);
    below->addWidget(chkTile);
    below->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    // Making this the dialog's layout also reparents the layouts added to it.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(below);
    layout->addLayout(buttons);

    // Handlers are connected once every widget exists, so they are already connected while
    // Form_Load fills the widgets.
    connectHandlers();
    loaded_ = runGuarded(ctx_.messages(), [this] { Form_Load(); });
}

// Each page starts without a parent and is owned by SSTab1 once added. The tab indexes follow the
// order of the addTab calls: Textures 0, Colors 1, Pictures 2, Color Schemes 3, Custom Images 4,
// Image Folders 5.
void frmBackGround::buildTabs()
{
    SSTab1 = named(new QTabWidget(this), "SSTab1");

    auto *textures = new QWidget;
    tvTex = named(new QTreeWidget(textures), "tvTex");
    tvTex->setHeaderHidden(true);
    PicTex = previewLabel(textures, "PicTex");
    auto *texLayout = new QHBoxLayout(textures);
    texLayout->addWidget(tvTex, 1);
    // With AlignTop, the preview keeps its fixed box at the top instead of being centred down the
    // page.
    texLayout->addWidget(PicTex, 0, Qt::AlignTop);
    SSTab1->addTab(textures, QStringLiteral("Textures"));

    auto *colors = new QWidget;
    lvColor = named(new QListWidget(colors), "lvColor");
    PicColor = previewLabel(colors, "PicColor");
    chkFade = named(new QCheckBox(QStringLiteral("Fade Background"), colors), "chkFade");
    auto *colorSide = new QVBoxLayout;
    colorSide->addWidget(PicColor);
    colorSide->addWidget(chkFade);
    colorSide->addStretch(1);
    auto *colorLayout = new QHBoxLayout(colors);
    colorLayout->addWidget(lvColor, 1);
    colorLayout->addLayout(colorSide);
    SSTab1->addTab(colors, QStringLiteral("Colors"));

    auto *pictures = new QWidget;
    lvLarge = named(new QListWidget(pictures), "lvLarge");
    PicLarge = previewLabel(pictures, "PicLarge");
    auto *largeLayout = new QHBoxLayout(pictures);
    largeLayout->addWidget(lvLarge, 1);
    largeLayout->addWidget(PicLarge, 0, Qt::AlignTop);
    SSTab1->addTab(pictures, QStringLiteral("Pictures"));

    auto *schemes = new QWidget;
    lvScheme = named(new QListWidget(schemes), "lvScheme");
    PicCustCol = previewLabel(schemes, "PicCustCol");
    Frame1 = named(new QGroupBox(QStringLiteral("Top Color"), schemes), "Frame1");
    Frame2 = named(new QGroupBox(QStringLiteral("Bottom Color"), schemes), "Frame2");
    // The array holds the addresses of the label members, so the loop can set each one. Its order
    // matches Slider: 0 to 2 are the top red, green and blue, and 3 to 5 the bottom ones.
    std::array<QLabel **, 6> labels = {&lbTopR, &lbTopG, &lbTopB, &lbBotR, &lbBotG, &lbBotB};
    static const std::array<const char *, 6> labelNames = {"lbTopR", "lbTopG", "lbTopB", "lbBotR", "lbBotG", "lbBotB"};
    auto *topGrid = new QGridLayout(Frame1);
    auto *bottomGrid = new QGridLayout(Frame2);
    // The loop indexes labels and labelNames by the same i it uses for Slider.
    for (std::size_t i = 0; i < Slider.size(); ++i) {
        // The first three go to the top frame. For example, i = 4 goes to Frame2, row 4 % 3 = 1,
        // the bottom green.
        QGroupBox *frame = i < 3 ? Frame1 : Frame2;
        // All sliders share the object name "Slider" and are told apart only by their index in
        // Slider.
        QSlider *slider = named(new QSlider(Qt::Horizontal, frame), "Slider");
        // One step per channel value from 0 to 255. Page Up and Page Down move by 5.
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        Slider[i] = slider;
        *labels[i] = named(new QLabel(frame), labelNames[i]);
        (*labels[i])->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Green (255)")) + 4);
        QGridLayout *grid = i < 3 ? topGrid : bottomGrid;
        // The label takes column 0 and the slider column 1 of the row. For example, i = 5 lands in
        // the bottom grid, row 2.
        grid->addWidget(*labels[i], static_cast<int>(i % 3), 0);
        grid->addWidget(slider, static_cast<int>(i % 3), 1);
    }
    cmdSave = makeButton(schemes, "cmdSave", QStringLiteral("Save As.."));
    cmdDelete = makeButton(schemes, "cmdDelete", QStringLiteral("Delete"));
    auto *schemeButtons = new QHBoxLayout;
    schemeButtons->addWidget(cmdSave);
    schemeButtons->addWidget(cmdDelete);
    schemeButtons->addStretch(1);
    auto *schemeSide = new QVBoxLayout;
    schemeSide->addWidget(PicCustCol);
    schemeSide->addStretch(1);
    // The two colours side by side, so the page fits a low screen.
    auto *colours = new QHBoxLayout;
    colours->addWidget(Frame1);
    colours->addWidget(Frame2);
    auto *schemeFrames = new QVBoxLayout;
    schemeFrames->addLayout(colours);
    schemeFrames->addLayout(schemeButtons);
    auto *schemeTop = new QHBoxLayout;
    schemeTop->addWidget(lvScheme, 1);
    schemeTop->addLayout(schemeSide);
    auto *schemeLayout = new QVBoxLayout(schemes);
    // Stretch 1 gives the spare height to the scheme list, while the colour frames and buttons
    // keep their natural height.
    schemeLayout->addLayout(schemeTop, 1);
    schemeLayout->addLayout(schemeFrames);
    SSTab1->addTab(schemes, QStringLiteral("Color Schemes"));

    auto *custom = new QWidget;
    lvCustImg = named(new QListWidget(custom), "lvCustImg");
    // Eliding in the middle keeps both the start of a long path and its file name visible.
    lvCustImg->setTextElideMode(Qt::ElideMiddle);
    picCustImg = previewLabel(custom, "picCustImg");
    cmdAddPic = makeButton(custom, "cmdAddPic", QStringLiteral("Add"));
    cmdRemovePic = makeButton(custom, "cmdRemovePic", QStringLiteral("Remove"));
    auto *customButtons = new QHBoxLayout;
    customButtons->addWidget(cmdAddPic);
    customButtons->addWidget(cmdRemovePic);
    customButtons->addStretch(1);
    auto *customSide = new QVBoxLayout;
    customSide->addWidget(picCustImg);
    customSide->addStretch(1);
    auto *customTop = new QHBoxLayout;
    customTop->addWidget(lvCustImg, 1);
    customTop->addLayout(customSide);
    auto *customLayout = new QVBoxLayout(custom);
    customLayout->addLayout(customTop, 1);
    customLayout->addLayout(customButtons);
    SSTab1->addTab(custom, QStringLiteral("Custom Images"));

    auto *folders = new QWidget;
    Frame3 = named(new QGroupBox(QStringLiteral("Select a Folder"), folders), "Frame3");
    Drive1 = named(new QComboBox(Frame3), "Drive1");
    QtListFit::showChoicesWhole(Drive1);
    Dir1 = named(new QListWidget(Frame3), "Dir1");
    File1 = named(new QListWidget(Frame3), "File1");
    picImageFolder = previewLabel(folders, "picImageFolder");
    auto *browse = new QGridLayout(Frame3);
    browse->addWidget(Drive1, 0, 0);
    browse->addWidget(Dir1, 1, 0);
    // File1 spans both rows of column 1, beside Drive1 above Dir1.
    browse->addWidget(File1, 0, 1, 2, 1);
    auto *folderLayout = new QHBoxLayout(folders);
    folderLayout->addWidget(Frame3, 1);
    folderLayout->addWidget(picImageFolder, 0, Qt::AlignTop);
    SSTab1->addTab(folders, QStringLiteral("Image Folders"));
}
