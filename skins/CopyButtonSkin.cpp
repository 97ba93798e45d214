/*
 * Copies one button's look to another in two steps: the look is read from the button library and
 * applied to the target, then written to the active skin's settings under the target's key prefix
 * so that it can be loaded again. The prefix comes from the button's object name, so renaming a
 * button cuts it off from its stored rows. A separate pair of functions shows or hides a fixed
 * list of controls, found by name on a form.
 */
#include "skins/CopyButtonSkin.h"

#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"

#include <QAbstractButton>
#include <QWidget>

namespace {

void ClearStatus() { ShowStatus(QString()); }

} // namespace

// A button named "cmdNav" in a control array with Index 3 gives "cmdNav3"; one outside an array
// gives its bare name. A null button gives an empty prefix.
QString ButtonKeyPrefix(const QWidget* button)
{
    if (!button)
        return {};
    QString key = button->objectName();
    // A member without an "Index" property reads as 0 and gets the suffix "0".
    if (IsControlArray(button))
        key += QString::number(button->property("Index").toInt());
    return key;
}

// Does nothing unless both buttons are given. The source's values are gathered first, then applied
// to the target, then stored, and the status text stays up until the last row is written.
void CopyButtonSkin(QAbstractButton* source, QAbstractButton* target, QWidget* form)
{
    if (!source || !target)
        return;
    ShowStatus(QStringLiteral("Please Wait...  Updating Buttons..."));

    // The source's look as the library holds it now.
    const AbmFont font = abmGetFontText(source, 0);
    const QString face = TruncateAtNonLetter(font.faceName).trimmed();
    const int size = font.height;
    // Weights run on the usual scale where 700 is bold, so a semi-bold 600 is copied as not bold.
    const bool bold = font.weight >= 700;
    const bool italic = font.italic;
    const AbmTextSetting shadow = abmGetTextSettingOnPos(source, 0);
    // A depth of 0 is raised to 1, both on the target and in its stored TextShadowMode, so the two
    // agree.
    const int depth = shadow.shadowDepth == 0 ? 1 : shadow.shadowDepth;
    const qint64 shadowColor = shadow.shadowColor;
    const int border = ButtonBorderWidth(source);
    const QString texture = abmGetTexture(source);
    // The caption is the one part read from the target, so the button keeps its own text.
    const QString caption = StripControlChars(abmGetCaption(target)).trimmed();

    SkinRectangleButton(form, target,
                        {.caption = caption,
                         .borderWidth = border,
                         .font = face,
                         .fontSize = size,
                         .bold = bold,
                         .italic = italic,
                         .shadowMode = depth,
                         .shadowColor = QString::number(shadowColor),
                         .textColor = QString::number(abmGetForeColor(source)),
                         .mouseOverColor = QString::number(abmGetForeColorMouseOver(source)),
                         .pressedColor = QString::number(abmGetForeColorPressed(source)),
                         .shape = abmGetShape(source),
                         .style = abmGetSurface(source)},
                        {.texture = texture});
    if (target->parentWidget())
        target->parentWidget()->update();
    target->update();

    const QString prefix = ButtonKeyPrefix(target);
    // The skin name is copied once, so every row below goes to the same skin.
    const QString skin = gstrActiveSkin;
    auto store = [&](const char* property, const QString& value) {
        WriteSkinSetting(skin, prefix + QLatin1String(property), value);
    };
    store("BorderWidth", QString::number(border));
    store("Font", face);
    store("FontBold", SettingText(bold));
    store("FontItalic", SettingText(italic));
    store("FontSize", QString::number(size));
    // Copying "cmdNav1" to "cmdNav2" reads "cmdNav1TextureFile" and writes "cmdNav2TextureFile".
    // The texture applied above came from the library instead.
    store("TextureFile", ReadActiveSkinSetting(ButtonKeyPrefix(source) + QStringLiteral("TextureFile")));
    store("TextShadowMode", QString::number(depth));
    store("TextColorShadow", QString::number(shadowColor));
    store("TextColor", QString::number(abmGetForeColor(source)));
    store("TextColorMouseOver", QString::number(abmGetForeColorMouseOver(source)));
    store("TextColorPressed", QString::number(abmGetForeColorPressed(source)));
    store("Shape", QString::number(abmGetShape(source)));
    store("Style", QString::number(abmGetSurface(source)));
    ClearStatus();
}

// The list is built on the first call and shared afterwards. Each entry must equal a control's
// object name exactly.
const QStringList& SkinDetailControlNames()
{
    static const QStringList names = {
        QStringLiteral("lnSkin1"), QStringLiteral("lnSkin2"), QStringLiteral("cmdDefaultFont"),
        QStringLiteral("cmdUpdateSkin"), QStringLiteral("cmdScrollbarColor"), QStringLiteral("cmdScrollbarButtons"),
        QStringLiteral("lblSkinFont"), QStringLiteral("lblSkinName"), QStringLiteral("lblScrollbarColor"),
        QStringLiteral("lblScrollbarButtons"), QStringLiteral("lblSkinFont2"), QStringLiteral("lblSkinName2"),
        QStringLiteral("lblScrollbarColor2"), QStringLiteral("lblScrollbarButtons2"), QStringLiteral("txtName"),
        QStringLiteral("txtDefaultFont"), QStringLiteral("txtScrollbarButtons")};
    return names;
}

void ShowHideSkinDetails(QWidget* form, bool visible)
{
    if (!form)
        return;
    for (const QString& name : SkinDetailControlNames()) {
        // The search goes through nested children too, and a name the form lacks is skipped.
        if (QWidget* w = form->findChild<QWidget*>(name))
            w->setVisible(visible);
    }
}
