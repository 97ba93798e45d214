#include "player/base/ScreenInterface.h"
#include "player/shell/ArtistsScreen.h"
#include "player/songinfo/SongInfoWidgets.h"
#include "player/songinfo/GenreList.h"

#include "platform/ButtonApi.h"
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
#include <QFile>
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

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const QRect& twips, double pointSize,
                    QColor colour, int shadowDx, int shadowDy)
{
    const QRect px = TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
    PlainLabel(parent, name + QStringLiteral("2"), text,
               px.translated(TwipsToPixels(shadowDx), TwipsToPixels(shadowDy)), pointSize, Qt::black);
    return PlainLabel(parent, name, text, px, pointSize, colour);
}

void SetCaptionVisible(QWidget* parent, QLabel* caption, bool visible)
{
    caption->setVisible(visible);
    if (auto* shadow = parent->findChild<QLabel*>(caption->objectName() + QStringLiteral("2")))
        shadow->setVisible(visible);
}

QColor EditorFieldColour()
{
    if (const ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
        return artists->LetterSliderWindowColor();
    return QColor(0, 0, 96);
}

void StyleField(QWidget* field, double pointSize)
{
    field->setFont(Tahoma(pointSize));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, EditorFieldColour());
    palette.setColor(QPalette::Window, EditorFieldColour());
    palette.setColor(QPalette::Text, Qt::white);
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
    look.shadowColor = QStringLiteral("0");
    look.textColor = QStringLiteral("16777215");
    look.mouseOverColor = QStringLiteral("65535");
    look.pressedColor = QStringLiteral("255");
    SkinRectangleButton(parent, button, look, {.subclass = true, .buttonType = 4, .texture = {}});
    return button;
}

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

void ReturnToScreen(const QString& name)
{
    HideAllScreens();
    if (QWidget* screen = Screen(name)) {
        PlaceScreen(screen, 0, 0);
        screen->show();
        screen->raise();
    }
}

void ShowRatingPicture(const QLabel* rating, QLabel* picture)
{
    QString file;
    if (!RatingPictureFile(rating->text(), &file))
        return;
    if (file.isEmpty())
        picture->clear();
    else
        picture->setPixmap(QPixmap(ProgramFile(file)));
}

void StepRatingCaption(QLabel* rating, QLabel* picture, int step)
{
    rating->setText(StepRating(rating->text(), step));
    ShowRatingPicture(rating, picture);
}

void SkinThumbsButtons(QWidget* editor, SkinnedButton* up, SkinnedButton* down)
{
    for (auto [button, picture] : {std::pair{up, QStringLiteral("Images/ThumbsUp.bmp")},
                                   std::pair{down, QStringLiteral("Images/ThumbsDown.bmp")}}) {
        SkinButton(editor, button, true);
        const QString path = ProgramFile(picture);
        abmSetPicture(button, path);
        abmSetPictureMouseOver(button, path);
        abmSetPicturePressed(button, path);
    }
}

namespace {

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
            const bool own = m_rightPressOn == watched;
            m_rightPressOn = nullptr;
            return !own;
        }
        return false;
    }

private:
    QPointer<QObject> m_rightPressOn;
};

} // namespace

void GuardFieldContextMenus(QWidget* editor)
{
    auto* guard = new FieldMenuGuard(editor);
    for (QLineEdit* field : editor->findChildren<QLineEdit*>())
        field->installEventFilter(guard);
    // A text area's clicks and menu go to its viewport.
    for (QPlainTextEdit* area : editor->findChildren<QPlainTextEdit*>())
        area->viewport()->installEventFilter(guard);
}
