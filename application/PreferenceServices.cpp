/*
 * Hands out the one shared PreferenceServices object, built on first use.
 */
#include "application/PreferenceServices.h"

PreferenceServices& GetPreferenceServices() {
    static PreferenceServices services;
    return services;
}
