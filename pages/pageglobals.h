#pragma once
// Pointers to the few pages that other pages and flows call. main sets them once, right
// after the main window (and with it the device page container) is built; nothing may
// use them before that, and they stay valid for the whole run.

class FormMike;
class FormDeviceSetup;
class FormProg;
class FormSystemSetup;
class CWidgetGraph;
class FormMikeParams;
class FormSubVol;
class FormChTool;

extern FormMike* g_formMike;               // "widget", the developer test form
extern FormDeviceSetup* g_formDeviceSetup; // "Formdevicesetup"
extern FormProg* g_formProg;               // "formprog"
extern FormSystemSetup* g_formSystemSetup; // "formsystemsetup"
extern CWidgetGraph* g_widgetGraph;        // "widget_curve"
extern FormMikeParams* g_formMikeParams;   // "formmikeparams"
extern FormSubVol* g_formSubVol;           // "formsubvol"
extern FormChTool* g_formChTool;           // "formchtool"
