#pragma once
// The check-now update window: a small status window over the screens that
// runs the update check on the operator's demand (the general options
// page's "Check For New Version  NOW") and tells when nothing newer exists.
#include "player/base/ScreenBase.h"
#include "player/startup/UpdateCheck.h"

class QLabel;
class QProgressBar;

class frmDownload : public ScreenBase {
    Q_OBJECT
public:
    explicit frmDownload(QWidget* parent = nullptr);

    // Starts the check; the window closes itself (later) when it is done.
    void CheckForNewVersion(UpdateCheck::Addresses addresses = UpdateCheck::AddressesFromSettings());
    UpdateCheck* Check() const { return m_check; }

    QLabel* lblStatus = nullptr;
    QProgressBar* prgDownload = nullptr;

signals:
    void Done(UpdateCheck::Outcome outcome);

private:
    void Finished(UpdateCheck::Outcome outcome);
    UpdateCheck* m_check = nullptr;
};
