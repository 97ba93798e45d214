#pragma once
// The standard look of the buttons of the small dialogs (error dialog, help
// window, update windows): red glass with white Arial text, blue under the
// pointer, green when pressed.
class QString;
class QWidget;

// Whether the text shadow and the three text colours go with the look.
enum class ButtonTextEffect {
    // The program's rule: the player sends them once its settings are
    // applied (gblnSettingsApplied), the Configurator once its skins are in
    // use (gblnUseSkins).
    ProgramDefault,
    // Never (the player's error dialog keeps plain text).
    Plain,
};

// Gives one button the dialog-button look. Unless subClass is false, the
// button is first made a 3-D button of the container with ButtonType. The
// Configurator always uses size 9. A button that is not a 3-D button is
// reported (module "modGlobal", procedure "FormatButton").
void FormatButton(QWidget* FormHwnd, QWidget* hwnd, const QString& sCaption, int shape = 0, int ButtonType = 0,
                  bool SubClass = true, int FontSize = 9,
                  ButtonTextEffect effect = ButtonTextEffect::ProgramDefault);
