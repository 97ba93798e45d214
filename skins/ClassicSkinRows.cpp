// The Classic skin's seeded Skins rows, coloured from its palette.
#include "skins/ClassicSkinArt.h"

#include "common/Database.h"
#include "platform/WinColor.h"
#include "skins/ClassicPalette.h"

// The built-in palette goes through the same builder as an operator's own colours, so a setting
// added there reaches both kinds of skin.
std::vector<std::pair<QString, QString>> ClassicSkinRows()
{
    return SkinRowsOfPalette(classicskin::P);
}

// Builds the rows in three parts: 30 fixed settings, one shadow colour for each of 11 labels, and
// two text colours for each of 32 buttons, 105 rows in all. Only the colours follow the palette;
// fonts, sizes and switches are the same whichever palette is passed.
std::vector<std::pair<QString, QString>> SkinRowsOfPalette(const classicskin::Palette& P)
{
    // The Skins values are text, so a colour is stored as the decimal form of its ToWinColor
    // number and not as a "#rrggbb" name.
    auto colour = [](const QColor& c) { return QString::number(ToWinColor(c)); };
    std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("DefaultFont"), QStringLiteral("Arial")},
        {QStringLiteral("CmdArtistsTextFont"), QStringLiteral("Arial")},
        {QStringLiteral("CmdArtistsTextFontSize"), QStringLiteral("14")},
        {QStringLiteral("CmdArtistsTextFontBold"), QStringLiteral("True")},
        {QStringLiteral("CmdArtistsTextFontItalic"), QStringLiteral("False")},
        {QStringLiteral("CmdArtistsTextFontUnderline"), QStringLiteral("False")},
        {QStringLiteral("CmdArtistsTextColor"), colour(P.text)},
        {QStringLiteral("RectBorderWidth"), QStringLiteral("1")},
        {QStringLiteral("ShadowMode"), QStringLiteral("1")},
        {QStringLiteral("ScrollbarColor"), colour(P.mid)},
        {QStringLiteral("MainBackColor"), colour(P.deep)},
        {QStringLiteral("MainBorderColor"), colour(P.gold)},
        {QStringLiteral("MainBorderVisible"), QStringLiteral("True")},
        {QStringLiteral("MainTransparency"), QStringLiteral("0")},
        {QStringLiteral("RemainingTimeTextColor"), colour(P.gold)},
        {QStringLiteral("ElapsedTimeTextColor"), colour(P.cyan)},
        {QStringLiteral("ArtistLabelTextColor"), colour(P.text)},
        {QStringLiteral("TitleLabelTextColor"), colour(P.goldLight)},
        {QStringLiteral("AlbumLabelTextColor"), colour(P.muted)},
        {QStringLiteral("YearLabelTextColor"), colour(P.muted)},
        {QStringLiteral("VolumeLabelTextColor"), colour(P.muted)},
        {QStringLiteral("SongRemainingLabelTextColor"), colour(P.muted)},
        {QStringLiteral("SongRemainingCountTextColor"), colour(P.gold)},
        {QStringLiteral("NowPlayingGenreLabelTextColor"), colour(P.muted)},
        {QStringLiteral("NowPlayingCommentTitleLabelTextColor"), colour(P.goldLight)},
        {QStringLiteral("NowPlayingCommentTextLabelTextColor"), colour(P.text)},
        {QStringLiteral("QueueTextColor"), colour(P.text)},
        {QStringLiteral("AnimateLogo"), QStringLiteral("True")},
        {QStringLiteral("AnimateTop20Button"), QStringLiteral("False")},
        {QStringLiteral("AnimateNowPlayingButton"), QStringLiteral("False")},
    };
    for (const char* label : {"Artist", "Title", "Album", "Year", "Volume", "TimeLabel", "SongRemaining",
                              "SongRemainingCount", "NowPlayingGenre", "NowPlayingCommentTitle",
                              "NowPlayingCommentText"}) {
        const QString base = QLatin1String(label);
        // Names that already end in "Label" or "Count" take the suffix as they are: "TimeLabel"
        // gives "TimeLabelShadowColor" and "SongRemainingCount" gives
        // "SongRemainingCountShadowColor". The others need "Label" put in, so "Artist" gives
        // "ArtistLabelShadowColor".
        const QString key = base.endsWith(QLatin1String("Label")) || base.endsWith(QLatin1String("Count"))
                                ? base + QStringLiteral("ShadowColor")
                                : base + QStringLiteral("LabelShadowColor");
        rows.emplace_back(key, QStringLiteral("0"));
    }
    // The main window's text buttons: gold under the pointer and pressed in
    // place of the built-in yellow and red.
    QStringList buttons = {QStringLiteral("cmdNew"), QStringLiteral("cmdTop20"), QStringLiteral("cmdNowPlaying"),
                           QStringLiteral("cmdLyrics"), QStringLiteral("cmdBack"), QStringLiteral("togRandom"),
                           QStringLiteral("cmdMinimize"), QStringLiteral("cmdClose")};
    // The numbered buttons run from 1, with the number straight after the name ("cmdNav1" to
    // "cmdNav8"). ButtonKeyPrefix builds the same form for a member of a control array, so a
    // separator here would make keys that no longer match.
    for (int i = 1; i <= 8; ++i)
        buttons << QStringLiteral("cmdNav%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        buttons << QStringLiteral("cmdSortBy%1").arg(i);
    for (int i = 1; i <= 13; ++i)
        buttons << QStringLiteral("cmdArtist%1").arg(i);
    // Two rows per button: "cmdSortBy2" yields "cmdSortBy2TextColorMouseOver" and
    // "cmdSortBy2TextColorPressed".
    for (const QString& b : buttons) {
        rows.emplace_back(b + QStringLiteral("TextColorMouseOver"), colour(P.goldLight));
        rows.emplace_back(b + QStringLiteral("TextColorPressed"), colour(P.gold));
    }
    return rows;
}

// Inserts all rows in one transaction. The first insert that fails returns false before Commit is
// reached. It can be run again at any time, since rows already there are skipped without counting
// as failures.
bool SeedClassicSkinRows()
{
    const QString skin = QLatin1String(kClassicSkinName);
    DbTransaction transaction(kSkinsDB);
    for (const auto& [name, value] : ClassicSkinRows()) {
        // The conflict clause needs a unique index or key over SkinName and SettingName together;
        // without one the database rejects the statement.
        if (!ExecuteSQLCommand(QStringLiteral("INSERT INTO Skins (SkinName, SettingName, SettingValue) VALUES (?, ?, ?) "
                                              "ON CONFLICT(SkinName, SettingName) DO NOTHING"),
                               kSkinsDB, {skin, name, value}))
            return false;
    }
    return transaction.Commit();
}
