/*
 * Checks an address, hands it to a replaceable opener (the desktop's by default) and turns each
 * failure into a non-fatal notice. OpenWebPage feeds the configured site address to
 * OpenWebAddress, which calls the opener only after IsWebAddress has accepted the address.
 */
#include "common/OpenWebPage.h"

#include "common/ContactSettings.h"
#include "common/ErrorReport.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace {

WebOpenResult DesktopOpener(const QUrl& url)
{
    // The desktop hands web addresses to xdg-open (or $BROWSER).
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() && qEnvironmentVariableIsEmpty("BROWSER"))
        return WebOpenResult::NoBrowser;
    return QDesktopServices::openUrl(url) ? WebOpenResult::Opened : WebOpenResult::Failed;
}

// The static is made on the first call, so a replacement set early in start-up still finds it
// ready.
WebPageOpener& Opener()
{
    static WebPageOpener opener = DesktopOpener;
    return opener;
}

void Notice(const QString& text) { ShowErrorMessage({.message = text, .icon = MessageIcon::BuiltIn, .fatal = false}); }

} // namespace

WebPageOpener SetWebPageOpener(WebPageOpener opener) { return std::exchange(Opener(), std::move(opener)); }

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool OpenWebAddress(const QString& address)
{
    // Strict mode makes malformed text invalid instead of repairing it, so IsWebAddress turns it
    // down.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!IsWebAddress(url)) {
        Notice(QStringLiteral("Web Page Could Not Be Opened"));
        return false;
    }
    // An empty opener counts as no browser; calling it would throw.
    switch (Opener() ? Opener()(url) : WebOpenResult::NoBrowser) {
    case WebOpenResult::Opened: return true;
    case WebOpenResult::NoBrowser: Notice(QStringLiteral("Could not find any associated Internet Browsers")); return false;
    case WebOpenResult::Failed: break;
    }
    Notice(QStringLiteral("Web Page Could Not Be Opened"));
    return false;
}

void OpenWebPage(QWidget* form)
{
    Q_UNUSED(form);
    OpenWebAddress(WebSiteAddress());
}
