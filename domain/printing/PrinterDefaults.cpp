/*
 * Keeps one program-wide pointer to a settings source it does not own, so an installed source must
 * stay alive until it is replaced.
 */
#include "domain/printing/PrinterDefaults.h"

namespace {
CPrinterDefaultsSource* g_source = nullptr;
}

PrinterDefaults* PrinterDefaults::Get() {
    return g_source ? g_source->Current() : nullptr;
}

CPrinterDefaultsSource* InstalledPrinterDefaults() {
    return g_source;
}

CPrinterDefaultsSource* InstallPrinterDefaults(CPrinterDefaultsSource* source) {
    CPrinterDefaultsSource* previous = g_source;
    g_source = source;
    return previous;
}
