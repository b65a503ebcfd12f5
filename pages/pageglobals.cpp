/*
 * Storage for the page pointers declared in pageglobals.h; each starts null until main assigns it.
 */
#include "pageglobals.h"

FormMike* g_formMike = nullptr;
FormDeviceSetup* g_formDeviceSetup = nullptr;
FormProg* g_formProg = nullptr;
FormSystemSetup* g_formSystemSetup = nullptr;
CWidgetGraph* g_widgetGraph = nullptr;
FormMikeParams* g_formMikeParams = nullptr;
FormSubVol* g_formSubVol = nullptr;
FormChTool* g_formChTool = nullptr;
