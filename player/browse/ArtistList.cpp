#include "player/browse/ArtistList.h"

#include "player/browse/BrowseState.h"

void LoadArtistList() {}
void InsertSorted(QStringList& list, const QString& name) { list.append(name); }
QString ArtistDisplayName(const QString& name, bool) { return name; }
ArtistButtonText ArtistButtonContent(const QString& name, bool, bool) { return {name, name}; }
qint32 PageCount(qint32 count, int perPage) { return perPage > 0 ? (count + perPage - 1) / perPage : 0; }
int PageRow(int page, int button, int perPage) { return (page - 1) * perPage + button - 1; }
std::optional<int> FindLetterJump(const QStringList&, int) { return std::nullopt; }
int PageOfRow(int row, int perPage) { return 1 + row / perPage; }
double LetterIndicatorTop(int row, int count) { return count > 0 ? 1770.0 + 5415.0 * row / count : 1770.0; }
