#include "formrecorder.h"

FormRecorder::FormRecorder(QWidget* parent) : CDevicePage(parent) {}
