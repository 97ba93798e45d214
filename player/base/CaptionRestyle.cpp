/*
 * Keeps one replaceable routine per RestyleStep and supplies the text and sound helpers for
 * restyling. Button captions go through RestyledCaption and back into the button library, while
 * cover captions go through RecasedCoverCaption and are fitted to their labels. Both fall back on
 * ProperCase when capitals are off. The sound and capitals switches are read on each call, so a
 * routine has to run again after they change.
 */
#include "player/base/CaptionRestyle.h"

#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "skins/SkinPaths.h"

#include <QLabel>

#include <array>

namespace {

std::array<std::function<void()>, size_t(RestyleStep::Count)>& Steps()
{
    // Built on the first call, so a step can be registered even during static initialization.
    static std::array<std::function<void()>, size_t(RestyleStep::Count)> steps;
    return steps;
}

} // namespace

void RegisterRestyleStep(RestyleStep step, std::function<void()> routine)
{
    Steps()[size_t(step)] = std::move(routine);
}

void RunRestyleStep(RestyleStep step)
{
    if (const auto& routine = Steps()[size_t(step)])
        routine();
}

bool HasRestyleStep(RestyleStep step)
{
    return bool(Steps()[size_t(step)]);
}

QString ProperCase(const QString& text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            // The first non-space character uses up the word start, even a bracket: "(LIVE) mix"
            // becomes "(live) Mix".
            c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

QString RestyledCaption(const QString& caption, bool upper)
{
    QString text;
    for (const QChar c : caption)
        if (c.unicode() >= 32 && c.unicode() != 127)
            text += c;
    text = text.trimmed();
    text = upper ? text.toUpper() : ProperCase(text);
    // These need a leading space and match word beginnings too: "hits cd2" ends as "Hits CD2", but
    // a caption starting with "cd" keeps "Cd" in proper case.
    text.replace(QStringLiteral(" cd"), QStringLiteral(" CD"));
    text.replace(QStringLiteral(" Cd"), QStringLiteral(" CD"));
    return text;
}

QString RecasedCoverCaption(const QString& caption, bool allCaps)
{
    // Upper case of the caption form; the label shows it plain again.
    return allCaps ? UnformatCaption(FormatCaption(caption).toUpper()) : ProperCase(caption);
}

void ApplyCaseAndSounds(SkinnedButton* button, bool upper)
{
    if (!button)
        return;
    abmSetCaption(button, RestyledCaption(abmGetCaption(button), upper));
    const QString sound = ProgramFile(QStringLiteral("focus.wav"));
    abmEnableSound(button, 2, gblnMouseOverSound ? 1 : 0);
    if (gblnMouseOverSound)
        abmSetSoundMouseOver(button, sound);
    abmEnableSound(button, 0, gblnMouseClickSound ? 1 : 0);
    if (gblnMouseClickSound)
        abmSetSoundDown(button, sound);
}

void RecaseCoverCaption(QLabel* caption, std::initializer_list<QLabel*> copies)
{
    if (!caption)
        return;
    // Capitals are wider: the recased caption is fitted to its box again.
    const QString text = RecasedCoverCaption(caption->text(), gblnUseAllCaps);
    FitLabelText(caption, text);
    // Copies get the full text, not the caption's own, which fitting may have shortened.
    for (QLabel* copy : copies)
        if (copy)
            FitLabelText(copy, text);
}
