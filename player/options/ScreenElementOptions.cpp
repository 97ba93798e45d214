/*
 * Ties every screen-element toggle to its setting, its global and its place on the page through
 * one table, which the loading, saving and applying code all walk. Loading copies the stored
 * settings into the globals. A save turns the page's tick states into setting writes, and once
 * those are stored the same states go into the globals. Tick states arrive in a map keyed by
 * control name, so the page must name its controls as ScreenElementControl builds them. The
 * warnings stand outside the table and find their toggles by pane and index.
 */
#include "player/options/ScreenElementOptions.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"

namespace {

using P = ElementPane;

// Built on the first call and kept for the rest of the run, so spans and references to its rows
// stay valid. The rows are const, but each holds a plain pointer to a global, which the load and
// apply loops write through.
const std::vector<ScreenElement>& Elements()
{
    // Row order is the order of the writes in a save. Index and position are independent: 'New' is
    // index 3 but stands last in the right column, at 4260. An index must be unique within its
    // pane, because pane and index together make the control name that finds the tick state.
    static const std::vector<ScreenElement> elements = {
        {P::Navigation, 1, "Browse By Artist Button", "ShowArtistsButton", &gblnShowArtistsButton, 360, 900},
        {P::Navigation, 2, "Browse CD Covers By Artist Button", "ShowAlbumsByArtistButton", &gblnShowAlbumsByArtistButton, 360, 1560},
        {P::Navigation, 3, "'New' Button", "ShowNewButton", &gblnShowNewButton, 5460, 4260},
        {P::Navigation, 4, "Genres Button", "ShowGenresButton", &gblnShowGenresButton, 360, 2220},
        {P::Navigation, 5, "Search For Song Title Button", "ShowSearchButton", &gblnShowSearchButton, 360, 2880},
        {P::Navigation, 6, "Queue Button", "ShowQueueButton", &gblnShowQueueButton, 360, 3540},
        {P::Navigation, 7, "Equalizer Button", "ShowEQButton", &gblnShowEQButton, 360, 4200},
        {P::Navigation, 8, "History Button", "ShowHistoryButton", &gblnShowHistoryButton, 360, 4860},
        {P::Navigation, 9, "Options Button", "ShowOptionsButton", &gblnShowOptionsButton, 5460, 900},
        {P::Navigation, 10, "Random Mode Button", "ShowRandomButton", &gblnShowRandomButton, 5460, 1560},
        {P::Navigation, 11, "Top 20 Button", "ShowTop20Button", &gblnShowTop20Button, 5460, 2220},
        {P::Navigation, 12, "Now Playing Button", "ShowNowPlayingButton", &gblnShowNowPlayingButton, 5460, 2880},
        {P::Navigation, 13, "Lyrics Button", "ShowLyricsButton", &gblnShowLyricsButton, 5460, 3540},
        {P::Playback, 1, "Restart Song Button", "ShowRestartButton", &gblnShowRestartButton, 3000, 1140},
        {P::Playback, 2, "Play/Pause Button", "ShowPauseButton", &gblnShowPauseButton, 3000, 1860},
        {P::Playback, 3, "Next Song Button", "ShowNextButton", &gblnShowNextButton, 3000, 2580},
        {P::Playback, 4, "Volume Control", "ShowVolume", &gblnShowVolume, 3000, 3300},
        {P::Playback, 5, "Mute Button", "ShowMuteButton", &gblnShowMuteButton, 3000, 4020},
        {P::Playback, 6, "Song Progress/Seek Bar And CD Cover Thumbnail Image", "ShowProgressBar", &gblnShowProgressBar, 3000, 4740},
        {P::Queue, 1, "Load/Create Playlist Buttons", "ShowPlaylistButtons", &gblnShowPlaylistButtons, 3000, 1140},
        {P::Queue, 2, "Queue Up/Down Buttons", "ShowQueueUpDown", &gblnShowQueueUpDown, 3000, 1860},
        {P::Queue, 3, "Clear Queue Button", "ShowClearQueueButton", &gblnShowClearQueueButton, 3000, 2580},
        {P::Queue, 4, "Remove Song Button", "ShowRemoveButton", &gblnShowRemoveButton, 3000, 3300},
        {P::Queue, 5, "Shuffle Queue Button", "ShowShuffleQueueButton", &gblnShowShuffleQueueButton, 3000, 4020},
        {P::Other, 1, "Add To Top Of Queue Button", "ShowAddToTopButton", &gblnShowAddToTopButton, 360, 900},
        {P::Other, 2, "Play NOW! Button", "ShowPlayNOWButton", &gblnShowPlayNOWButton, 360, 1665},
        {P::Other, 3, "Play Entire Album Button", "ShowPlayAllButton", &gblnShowPlayAllButton, 360, 2430},
        {P::Other, 4, "Song Comments, When Available", "ShowComments", &gblnShowComments, 360, 3210},
        {P::Other, 5, "Order Albums By Name/Year Button", "ShowOrderAlbumsBy", &gblnShowOrderAlbumsBy, 360, 3975},
        {P::Other, 6, "List By Track Number/Alphabetically Button", "ShowOrderByButton", &gblnShowOrderByButton, 360, 4740},
        {P::Other, 7, "Add All Top 20 Button", "ShowAddAllTop20Button", &gblnShowAddAllTop20Button, 5520, 900},
        {P::Other, 8, "Clear Top 20 Button", "ShowClearTop20Button", &gblnShowClearTop20Button, 5520, 1665},
        {P::Other, 9, "ALL Right Click Menus", "ShowMenus", &gblnShowMenus, 5520, 2430},
        {P::Other, 10, "Minimize Button", "ShowMinimizeButton", &gblnShowMinimizeButton, 5520, 3210},
        {P::Other, 11, "Power Off Button", "ShowCloseButton", &gblnShowCloseButton, 5520, 3975},
    };
    return elements;
}

} // namespace

std::span<const ScreenElement> ScreenElements()
{
    return Elements();
}

// The result doubles as the key of the tick-state maps, so a change to the naming here must be
// matched by whoever fills those maps.
QString ScreenElementControl(const ScreenElement& element)
{
    // Indexed by the pane's enum value, which starts at 1, so slot 0 only fills the gap. Pane
    // Other with index 11 takes slot 4 and gives "cmdOther11". A new pane needs a prefix at its
    // own value, or the lookup runs past the array.
    static const char* const kPrefix[] = {"", "cmdNavigation", "cmdPlayback", "cmdQueue", "cmdOther"};
    return QLatin1String(kPrefix[int(element.pane)]) + QString::number(element.index);
}

QString ScreenElementWarning(ElementPane pane, int index)
{
    const QString careful = QStringLiteral("Be very careful when de-selecting this option.  ");
    const QString sure = QStringLiteral("Are you really sure this is what you want to do?");
    // Navigation 9 is the ShowOptionsButton row of the table. Renumbering that row means changing
    // this test too, or the warning moves to another toggle.
    if (pane == P::Navigation && index == 9)
        return careful
               + QStringLiteral("If you uncheck this box, you will NOT be able to open this Options dialog box again.\n\n"
                                "You will need to run Velmora Configurator to be able to show this button again.\n\n")
               + sure;
    // Other 11 is the ShowCloseButton row. The pane has to be tested as well as the index, since
    // indexes repeat between panes.
    if (pane == P::Other && index == 11)
        return careful
               + QStringLiteral("If you uncheck this box AND decide to run Velmora in Full Screen mode, there will be NO "
                                "way to shutdown the application without showing this button again.\n\n")
               + sure;
    return {};
}

// Overwrites all the globals from the store, so a value changed only in memory is lost.
void LoadScreenElementGlobals()
{
    for (const ScreenElement& element : Elements())
        *element.variable = ReadBooleanSetting(QLatin1String(element.setting));
}

namespace {

bool Ticked(const std::map<QString, bool>& ticked, const ScreenElement& element)
{
    // Looks up without inserting, as the map is const. A toggle missing from the map counts as
    // unticked.
    const auto it = ticked.find(ScreenElementControl(element));
    return it != ticked.end() && it->second;
}

} // namespace

// Only builds the list; neither the store nor the globals change here. Every row gets a write,
// changed or not, so a partial map switches the rest off: with just "cmdQueue1" ticked,
// ShowPlaylistButtons is written as true and the other 34 as false.
std::vector<std::pair<QString, QString>> ScreenElementWrites(const std::map<QString, bool>& ticked)
{
    std::vector<std::pair<QString, QString>> writes;
    for (const ScreenElement& element : Elements())
        writes.emplace_back(QLatin1String(element.setting), SettingText(Ticked(ticked, element)));
    return writes;
}

// Reads the states through Ticked, as ScreenElementWrites does, so the same map gives globals that
// agree with the stored rows.
void ApplyScreenElements(const std::map<QString, bool>& ticked)
{
    for (const ScreenElement& element : Elements())
        *element.variable = Ticked(ticked, element);
}
