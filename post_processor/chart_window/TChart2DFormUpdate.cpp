#include "post_processor/chart_window/TChart2DForm.h"

void TChart2DForm::ConnectUpdateCommands() {
}
