/*
 * Hands out one shared set of services, made on first use.
 */
#include "document/app/PreferenceServices.h"

PreferenceServices& GetPreferenceServices() {
    static PreferenceServices services;
    return services;
}
