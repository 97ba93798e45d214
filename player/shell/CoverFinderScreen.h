#pragma once
// The cover finder as the screens that open it see it. When it closes it
// shows the screen named by callingForm again.
#include <QString>

struct CoverFinderRequest {
    QString Artist;
    QString Album;
    QString BandName;
    QString FileName;
    QString CallingForm;
    // Skip the web search for this opening (the local cover entry).
    bool NoAutoSearch = false;
};

class CoverFinderScreen {
public:
    virtual ~CoverFinderScreen() = default;
    virtual void FindCover(const CoverFinderRequest& request) = 0;
};
