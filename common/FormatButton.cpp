/*
 * Gives a dialog button its fixed look through a chain of abm calls that share one success flag.
 * Small helpers build the font and the text setting, and the text effect depends on which program
 * is running and on its shared flags. The first call to return false ends the chain: the later
 * ones are skipped, and the failure is stored in the shared error names and reported once.
 */
#include "common/FormatButton.h"

#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "platform/ButtonApi.h"
#include "platform/WinColor.h"

#include <QString>

namespace {

constexpr int kFormatButtonErrorNumber = 91; // object not set

AbmFont DialogButtonFont(int size)
{
    AbmFont font;
    font.height = size;
    font.weight = 1000;
    font.faceName = QStringLiteral("Arial");
    return font;
}

AbmTextSetting DialogTextSetting(bool withShadow)
{
    // Without the shadow the colours, effect and depth keep their defaults, but the setting is
    // still marked as used.
    AbmTextSetting setting;
    setting.use = true;
    if (withShadow) {
        setting.colors = {WinRgb(255, 255, 255), WinRgb(255, 255, 0), WinRgb(255, 255, 0)};
        setting.effect = AbmTextSetting::kEffectShadow;
        setting.shadowDepth = 2;
    }
    return setting;
}

bool ShadowWanted(ButtonTextEffect effect)
{
    // Plain wins over both flags. Otherwise the flag is read at each call, so a button formatted
    // before it turns true has no shadow.
    if (effect == ButtonTextEffect::Plain)
        return false;
    return IsConfigurator() ? gblnUseSkins : gblnSettingsApplied;
}

} // namespace

void FormatButton(QWidget* FormHwnd, QWidget* hwnd, const QString& sCaption, int shape, int ButtonType,
                  bool SubClass, int FontSize, ButtonTextEffect effect)
{
    if (IsConfigurator())
        FontSize = 9;
    bool ok = true;
    // Comes first because the calls below need a 3-D button; with SubClass false the caller must
    // have made it one already.
    if (SubClass)
        ok = abmButtonSubclassEx(FormHwnd, hwnd, ButtonType);
    ok = ok && abmSetCaption(hwnd, sCaption);
    ok = ok && abmSetShape(hwnd, shape);
    ok = ok && abmSetFontText(hwnd, 0, DialogButtonFont(FontSize));
    ok = ok && abmSetTextSettingOnPos(hwnd, 0, DialogTextSetting(ShadowWanted(effect)), 0);
    ok = ok && abmSetBackColor(hwnd, WinRgb(255, 0, 0));
    ok = ok && abmSetBackColorContainer(hwnd, WinRgb(64, 0, 128));
    ok = ok && abmSetBackColorInterior(hwnd, WinRgb(255, 0, 0));
    ok = ok && abmSetBackColorMouseOver(hwnd, WinRgb(0, 0, 255));
    ok = ok && abmSetBackColorPressed(hwnd, WinRgb(0, 128, 0));
    ok = ok && abmSetSpecialEffect(hwnd, 0);
    ok = ok && abmSetSpecialEffectFactor(hwnd, 4);
    ok = ok && abmSetSurface(hwnd, 5);
    ok = ok && abmSetSmoothEdges(hwnd, 0);
    ok = ok && abmSetSpotlightOffsetY(hwnd, 3);
    ok = ok && abmSetRoundness(hwnd, 4);
    ok = ok && abmSetForeColor(hwnd, WinRgb(255, 255, 255));
    ok = ok && abmSetForeColorPressed(hwnd, WinRgb(255, 255, 0));
    ok = ok && abmSetForeColorMouseOver(hwnd, WinRgb(255, 255, 0));
    ok = ok && abmSetCaptionWordWrapPerc(hwnd, 100);
    if (!ok) {
        gstrErrorModule = QStringLiteral("modGlobal");
        gstrErrorProcedure = QStringLiteral("FormatButton");
        ReportUnexpectedError(gstrErrorModule, gstrErrorProcedure, kFormatButtonErrorNumber,
                              QStringLiteral("Object variable or With block variable not set"));
    }
}
