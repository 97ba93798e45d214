/*
 * Turns settings, times and button states into the main window's decisions and leaves the drawing
 * to its callers. A guarded action enters through RunGuarded, which asks NeedsPassword and then
 * either runs it or hands its number to the keyboard screen. Skin text is converted in two ways:
 * LeadingNumber accepts trailing text and falls back to 0, while StrictNumber refuses it so that a
 * caller can keep its present value. The caption, key, extension and preload tables are built on
 * first use and then shared by later calls.
 */
#include "player/shell/MainWindowRules.h"

#include "common/OperatorPassword.h"
#include "common/PlayerSettings.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/KeyboardScreen.h"

#include <QRegularExpression>

#include <cmath>

// Slot 1 lies at 60, slot 2 at 750 and slot 9 at 5580. The slot is not checked, so callers must
// count from 1.
int NavSlotTop(int slot)
{
    return 60 + 690 * (slot - 1);
}

// Closes the gaps by moving each shown button up by the number of hidden ones before it. With
// buttons 2 and 5 hidden, button 3 takes slot 2 (750), button 6 takes slot 4 (2130), and Random
// takes slot 7 (4200) with its indicator at 4395. Hidden entries stay empty in the result.
NavLayout ArrangeNavLayout(const std::array<bool, 9>& shown, bool randomShown)
{
    NavLayout layout;
    int hidden = 0;
    for (int i = 1; i <= 8; ++i) {
        if (!shown[i]) {
            ++hidden;
            continue;
        }
        layout.navTop[i] = NavSlotTop(i - hidden);
    }
    // By now hidden counts the whole column, so Random lands directly below the last shown button.
    if (randomShown) {
        layout.randomTop = NavSlotTop(9 - hidden);
        layout.indicatorTop = *layout.randomTop + 195;
    }
    return layout;
}

QString NavButtonCaption(int index)
{
    // The empty first entry makes the list position equal the button number; the range check on
    // return keeps other numbers from reading outside the list.
    static const QStringList captions{QString(),
                                      QStringLiteral("Browse By Artist Name"),
                                      QStringLiteral("Browse By CD Cover"),
                                      QStringLiteral("Genres/ Decades"),
                                      QStringLiteral("Search"),
                                      QStringLiteral("Queue"),
                                      QStringLiteral("Equalizer"),
                                      QStringLiteral("History"),
                                      QStringLiteral("Options")};
    return index >= 1 && index <= 8 ? captions[index] : QString();
}

QString NavCaptionKey(int index)
{
    return index >= 1 && index <= 9 ? QStringLiteral("cmdNav%1Caption").arg(index) : QString();
}

QString NavTextureKey(int index)
{
    // The texture keys do not follow the captions: button 4 ("Search")
    // uses the genre key, and so on down.
    static const QStringList keys{QString(),
                                  QStringLiteral("cmdArtistsTextureFile"),
                                  QStringLiteral("cmdAlbumsTextureFile"),
                                  QStringLiteral("cmdAlbums2TextureFile"),
                                  QStringLiteral("cmdGenreTextureFile"),
                                  QStringLiteral("cmdSearchTextureFile"),
                                  QStringLiteral("cmdQueueTextureFile"),
                                  QStringLiteral("cmdEQTextureFile"),
                                  QStringLiteral("cmdHistoryTextureFile"),
                                  QStringLiteral("cmdOptionsTextureFile")};
    return index >= 1 && index <= 9 ? keys[index] : QString();
}

// Operation 10 has no case, so it falls to the default and is never held up by a password.
bool PasswordSwitch(int operation)
{
    switch (operation) {
    case 1: return gblnPassword1;
    case 2: return gblnPassword2;
    case 3: return gblnPassword3;
    case 4: return gblnPassword4;
    case 5: return gblnPassword5;
    case 6: return gblnPassword6;
    case 7: return gblnPassword7;
    case 8: return gblnPassword8;
    case 9: return gblnPassword9;
    case 11: return gblnPassword11;
    default: return false;
    }
}

bool NeedsPassword(int operation)
{
    // The switch is tested first, so the stored password is read only for an operation that is
    // guarded. A switch without a stored password does not block the action.
    return PasswordSwitch(operation) && !StoredOperatorPassword().isEmpty();
}

// Operations 8 and 11 are toggles, and their prompts name what the press will do. The caller must
// pass the state before the action: paused true asks about continuing, muted true about un-muting.
QString PasswordPrompt(int operation, bool paused, bool muted)
{
    switch (operation) {
    case 1: return QStringLiteral("Please Enter The Password To Access The Queue Screen:");
    case 2: return QStringLiteral("Please Enter The Password To Access The Equalizer:");
    case 3: return QStringLiteral("Please Enter The Password To Access The History Screen:");
    case 4: return QStringLiteral("Please Enter The Password To Access The Options Screen:");
    case 5: return QStringLiteral("Please Enter The Password To Minimize The Program:");
    case 6: return QStringLiteral("Please Enter The Password To Shut Down The Program:");
    case 7: return QStringLiteral("Please Enter The Password To Restart The Current Song:");
    case 8:
        return paused ? QStringLiteral("Please Enter The Password To Continue Playing The Current Song:")
                      : QStringLiteral("Please Enter The Password To Pause The Current Song:");
    case 9: return QStringLiteral("Please Enter The Password To Move To The Next Song:");
    case 11:
        return muted ? QStringLiteral("Please Enter The Password To Un-Mute The Current Song:")
                     : QStringLiteral("Please Enter The Password To Mute The Current Song:");
    default: return QString();
    }
}

void ShellPromptForPassword(int operation)
{
    if (KeyboardScreen* keyboard = ScreenOf<KeyboardScreen>())
        keyboard->PromptForPassword(operation);
}

// Only the operation number reaches the prompt; the action itself is dropped when a password is
// needed. The keyboard screen must therefore find the action from the number. Without a keyboard
// screen a guarded action does not run at all. The test for an empty action avoids the exception
// std::function throws when called empty.
void RunGuarded(int operation, const std::function<void()>& action)
{
    if (NeedsPassword(operation))
        ShellPromptForPassword(operation);
    else if (action)
        action();
}

int VolumeLevelFromSetting(const QString& stored)
{
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    // Text such as "nan" or "inf" can convert successfully, so it is caught here before rounding
    // and also gives 50.
    if (!ok || !std::isfinite(value))
        return 50;
    // Under the default rounding mode 72.5 becomes 72 and 73.5 becomes 74. Clamping follows, so
    // "-5" gives 0 and "250" gives 100.
    const double rounded = std::nearbyint(value);
    return static_cast<int>(std::clamp(rounded, 0.0, 100.0));
}

QString CreditsRemainingCaption(qint32 credits)
{
    return credits == 1 ? QStringLiteral("Credit Remaining") : QStringLiteral("Credits Remaining");
}

bool NoticeExpired(bool playing, const QDateTime& shown, const QDateTime& now)
{
    if (!playing)
        return false;
    if (!shown.isValid())
        return true;
    // secsTo drops the fraction: after 3.9 seconds it still answers 3 and the notice stays; it
    // expires from 4 seconds on.
    return shown.secsTo(now) > 3;
}

bool StatusHeld(const QDateTime& shown, const QDateTime& now)
{
    if (!shown.isValid())
        return false;
    const qint64 age = shown.msecsTo(now);
    // A negative age means the clock was set back after the text was shown; the text then counts
    // as not held, rather than staying until the clock catches up. At exactly 3000 ms the hold is
    // over.
    return age >= 0 && age < kStatusHoldMs;
}

// Reads as much of the start as forms a number: "12.5pt" gives 12, "1.5e1x" gives 15, "bold" gives
// 0. An "e" without digits after it is left out, so "8em" gives 8.
int LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    // Clamped to the range of int before the cast, because converting a double outside that range
    // is undefined.
    return static_cast<int>(std::clamp(std::nearbyint(value), -2147483648.0, 2147483647.0));
}

// Unlike LeadingNumber it rejects "12pt" altogether, and an empty optional stays distinct from a
// stored 0, which is a valid colour (black).
std::optional<qint64> StrictNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return static_cast<qint64>(std::nearbyint(value));
}

qint64 TimeLabelColor(bool remaining, const QString& stored)
{
    if (const auto colour = StrictNumber(stored))
        return *colour;
    // Red sits in the lowest byte and blue in the highest, the reverse of Qt's RRGGBB order.
    return remaining ? 0xFF : 0xC00000;
}

int RunPicturePasses(const std::vector<std::function<bool(const QString& extension)>>& loads)
{
    static const QStringList extensions{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".gif")};
    int passes = 0;
    for (const QString& extension : extensions) {
        ++passes;
        bool allLoaded = true;
        // No early exit after a failure: the remaining loads still run, so that pictures available
        // in this format appear even if the group never completes. With all files present as .bmp
        // the result is 1; with one missing in each format it is 3. An empty group counts as
        // loaded after one pass.
        for (const auto& load : loads)
            if (!load(extension))
                allLoaded = false;
        if (allLoaded)
            break;
    }
    return passes;
}

const std::vector<PreloadRow>& PreloadRows()
{
    // Each row pairs one status text with the screens it covers, so two related screens can share
    // a message. The table lives until the program ends, and callers may keep the reference.
    static const std::vector<PreloadRow> rows{
        {QStringLiteral("Please Wait... Setting Up Artists Screen..."), {ScreenId::Artists}},
        {QStringLiteral("Please Wait... Setting Up Album Cover Screens..."),
         {ScreenId::Albums, ScreenId::Albums3}},
        {QStringLiteral("Please Wait... Setting Up Queue Screen..."), {ScreenId::Queue}},
        {QStringLiteral("Please Wait... Setting Up Search Screen..."),
         {ScreenId::Search, ScreenId::SearchResults}},
        {QStringLiteral("Please Wait... Setting Up Now Playing Screen..."), {ScreenId::NowPlaying}},
        {QStringLiteral("Please Wait... Setting Up Genres Screen..."), {ScreenId::Genres}},
        {QStringLiteral("Please Wait... Setting Up Song Selection Screen..."), {ScreenId::AlbumSelected}},
        {QStringLiteral("Please Wait... Setting Up Lyrics Screen..."), {ScreenId::Lyrics}},
        {QStringLiteral("Please Wait... Setting Up History Screen..."), {ScreenId::History}},
        {QStringLiteral("Please Wait... Setting Up Top 20 Screen..."), {ScreenId::Top20}},
        {QStringLiteral("Please Wait... Setting Up Equalizer Screen..."), {ScreenId::EQ}},
        {QStringLiteral("Please Wait... Setting Up New Songs..."),
         {ScreenId::NewTracks, ScreenId::NewTracks2}},
        {QStringLiteral("Almost There... Setting Up Options Screen..."), {ScreenId::OptionsNew}},
    };
    return rows;
}
