/*
 * Builds the labels, fields, buttons and pictures that the song editors have in common, and keeps
 * a rating as the text of a hidden label. Positions come in twips and are turned into pixels as
 * each widget is made. The widgets belong to the Qt parent passed in, which deletes them. An
 * editor adds its text fields first and calls GuardFieldContextMenus afterwards, because that call
 * reaches just the fields that exist by then.
 */
#include "player/base/ScreenInterface.h"
#include "player/shell/ArtistsScreen.h"
#include "player/songinfo/SongInfoWidgets.h"
#include "player/songinfo/GenreList.h"

#include "platform/ButtonApi.h"
#include "player/base/OperatorWork.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "player/base/ShellWidgets.h"
#include "skins/SkinButton.h"
#include "skins/SkinPaths.h"

#include <QPointer>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

QFont Tahoma(double pointSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// The plain text format keeps a caption such as "<b>" from being read as markup, and the clear
// background lets what lies behind show through.
QLabel* PlainLabel(QWidget* parent, const QString& name, const QString& text, const QRect& px, double pointSize,
                   QColor colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(px);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(Tahoma(pointSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

// The shadow must be made first: later siblings are stacked on top, so the coloured text covers
// the black. At 15 twips a pixel the default offset is 2 pixels right and 1 down.
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const QRect& twips, double pointSize,
                    QColor colour, int shadowDx, int shadowDy)
{
    const QRect px = TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    PlainLabel(parent, name + QStringLiteral("2"), text,
               px.translated(TwipsToPixels(shadowDx), TwipsToPixels(shadowDy)), pointSize, Qt::black);
    return PlainLabel(parent, name, text, px, pointSize, colour);
}

// The shadow is found by its name alone, so renaming a caption after it is made leaves the shadow
// behind. A caption with no shadow is accepted.
void SetCaptionVisible(QWidget* parent, QLabel* caption, bool visible)
{
    caption->setVisible(visible);
    if (auto* shadow = parent->findChild<QLabel*>(caption->objectName() + QStringLiteral("2")))
        shadow->setVisible(visible);
}

void SetUpEditorWindow(QWidget* editor, const QString& name, const QString& title)
{
    editor->setObjectName(name);
    MarkOperatorWorkScreen(editor);
    editor->setWindowTitle(title);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    editor->setPalette(palette);
    // A child widget does not paint its window colour unless this is set.
    editor->setAutoFillBackground(true);
}

void AddCaptions(QWidget* parent, std::span<const CaptionRow> rows, double pointSize, QColor colour, QPoint shadow)
{
    for (const CaptionRow& row : rows)
        MakeCaption(parent, QLatin1String(row.name), QLatin1String(row.text), row.twips, pointSize, colour, shadow.x(),
                    shadow.y());
}

QColor EditorFieldColour()
{
    if (const ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
        return artists->LetterSliderWindowColor();
    return QColor(0, 0, 96);
}

// Sets the palette roles of line edits (Base, Text) and of combo boxes (Button, ButtonText), so
// one call suits either. The colour is taken at the call, and a later change of the slider's
// colour needs another call.
void StyleField(QWidget* field, double pointSize)
{
    field->setFont(Tahoma(pointSize));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, EditorFieldColour());
    palette.setColor(QPalette::Window, EditorFieldColour());
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Button, EditorFieldColour());
    field->setPalette(palette);
    field->setAutoFillBackground(true);
}

QLineEdit* MakeField(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    StyleField(field);
    return field;
}

QComboBox* MakeGenreList(QWidget* editor, const QRect& twips)
{
    auto* list = new QComboBox(editor);
    list->setObjectName(QStringLiteral("lstGenre"));
    list->setEditable(false);
    list->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    StyleField(list);
    return list;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QRect& twips)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return box;
}

// The picture is a sibling of the frame, made after it and so drawn above it. The inset of 30
// takes 60 from each dimension: a frame 1500 wide holds a picture 1440 wide. The image is
// stretched to fit, whatever its proportions.
QLabel* MakeFramedPicture(QWidget* editor, const QString& frameName, const QString& pictureName,
                          const QRect& frameTwips)
{
    auto* frame = new QFrame(editor);
    frame->setObjectName(frameName);
    frame->setGeometry(TwipsRect(frameTwips.x(), frameTwips.y(), frameTwips.width(), frameTwips.height()));
    frame->setFrameShape(QFrame::Box);
    auto* picture = new QLabel(editor);
    picture->setObjectName(pictureName);
    picture->setGeometry(
        TwipsRect(frameTwips.x() + 30, frameTwips.y() + 30, frameTwips.width() - 60, frameTwips.height() - 60));
    picture->setScaledContents(true);
    return picture;
}

// The hidden label is the store for the rating: stepping reads and rewrites its text, and the
// picture is chosen from it.
std::pair<QLabel*, QLabel*> MakeRatingWidgets(QWidget* editor, const QRect& pictureTwips)
{
    auto* number = new QLabel(QStringLiteral("0"), editor);
    number->setObjectName(QStringLiteral("lblRatingNumber"));
    number->hide();
    auto* picture = new QLabel(editor);
    picture->setObjectName(QStringLiteral("imgRating"));
    picture->setGeometry(TwipsRect(pictureTwips.x(), pictureTwips.y(), pictureTwips.width(), pictureTwips.height()));
    picture->setScaledContents(true);
    return {number, picture};
}

SkinnedButton* MakeEditorButton(QWidget* parent, const QString& name, const QString& caption, const QRect& twips,
                                int fontSize, int shadowDepth)
{
    SkinnedButton* button = MakeButton(parent, name, caption, twips);
    ButtonSkinValues look;
    look.caption = caption;
    look.borderWidth = 1;
    look.font = QStringLiteral("Tahoma");
    look.fontSize = fontSize;
    look.bold = true;
    look.shadowMode = shadowDepth;
    // Colours are decimal with red in the lowest byte: 65535 is red plus green, so yellow, and 255
    // is red alone.
    look.shadowColor = QStringLiteral("0");
    look.textColor = QStringLiteral("16777215");
    look.mouseOverColor = QStringLiteral("65535");
    look.pressedColor = QStringLiteral("255");
    SkinRectangleButton(parent, button, look, {.subclass = true, .buttonType = 4, .texture = {}});
    return button;
}

// A file that exists but cannot be loaded does not end the search, so a broken bmp still lets the
// jpg be used.
QPixmap EditorBackground()
{
    for (const char* extension : {"bmp", "jpg", "gif"}) {
        const QString path = SkinFolder() + QStringLiteral("/Background2.") + QString::fromLatin1(extension);
        if (QFile::exists(path)) {
            QPixmap picture(path);
            if (!picture.isNull())
                return picture;
        }
    }
    return {};
}

void ShowRatingPicture(const QLabel* rating, QLabel* picture)
{
    QString file;
    // False means the caption is no rating and keeps the picture; true with an empty name means 0
    // and clears it.
    if (!RatingPictureFile(rating->text(), &file))
        return;
    if (file.isEmpty())
        picture->clear();
    else
        picture->setPixmap(QPixmap(ProgramFile(file)));
}

void StepRatingCaption(QLabel* rating, QLabel* picture, int step)
{
    // The text must change first, since the picture is chosen from it. At "3" a step of 1 leaves
    // "3".
    rating->setText(StepRating(rating->text(), step));
    ShowRatingPicture(rating, picture);
}

// Up starts 840 twips right of Down, and as each is 735 wide, a gap of 105 remains. Down is made
// first, which also puts it first in the default tab order.
std::pair<SkinnedButton*, SkinnedButton*> MakeThumbsButtons(QWidget* editor, QPoint downTwips)
{
    SkinnedButton* down =
        MakeButton(editor, QStringLiteral("cmdThumbsDown"), QString(), QRect(downTwips, QSize(735, 855)));
    SkinnedButton* up =
        MakeButton(editor, QStringLiteral("cmdThumbsUp"), QString(), QRect(downTwips + QPoint(840, 0), QSize(735, 855)));
    for (auto [button, picture] : {std::pair{up, QStringLiteral("Images/ThumbsUp.bmp")},
                                   std::pair{down, QStringLiteral("Images/ThumbsDown.bmp")}}) {
        SkinButton(editor, button, true);
        const QString path = ProgramFile(picture);
        abmSetPicture(button, path);
        abmSetPictureMouseOver(button, path);
        abmSetPicturePressed(button, path);
    }
    return {down, up};
}

namespace {

// Lets a mouse context menu through only when the same widget also received the right press. If
// the press fell on an earlier screen, none is recorded here and the menu event is swallowed.
// Menus opened from the keyboard pass.
class FieldMenuGuard final : public QObject {
public:
    explicit FieldMenuGuard(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            m_rightPressOn = watched;
        } else if (event->type() == QEvent::ContextMenu
                   && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
            // Each press allows one menu: the record is cleared whether or not it matched.
            const bool own = m_rightPressOn == watched;
            m_rightPressOn = nullptr;
            return !own;
        }
        return false;
    }

private:
    // Turns null when its widget is deleted, so a new widget at the same address cannot match.
    QPointer<QObject> m_rightPressOn;
};

} // namespace

void GuardFieldContextMenus(QWidget* editor)
{
    // Owned by the editor and shared by its fields, so a press on one field does not allow a menu
    // on another.
    auto* guard = new FieldMenuGuard(editor);
    for (QLineEdit* field : editor->findChildren<QLineEdit*>())
        field->installEventFilter(guard);
    // A text area's clicks and menu go to its viewport.
    for (QPlainTextEdit* area : editor->findChildren<QPlainTextEdit*>())
        area->viewport()->installEventFilter(guard);
}
