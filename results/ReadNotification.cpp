/*
 * Drops the text or value reported and forwards just the event to the subclass's notify().
 */
#include "results/ReadNotification.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

ReadNotification::~ReadNotification() {}

void ReadNotification::notifyText(const std::string & /*text*/) {
    notify();
}

void ReadNotification::progress(double /*value*/) {
    notify();
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
