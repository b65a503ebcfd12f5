#include "formcinemavol.h"

FormCinemaVol::FormCinemaVol(QWidget* parent) : CDevicePage(parent) {}

void FormCinemaVol::changedance() {}
