/* The access layer's header is used from C as well: this file is compiled as C. */
#include <stddef.h>

#include "pcsc/pcsc.h"

int pcsc_null_record_results_from_c(void) {
    PcscContext* ctx = NULL;
    uint8_t uid[8];
    char name[8];
    pcsc_cancel(ctx);
    pcsc_destroy(ctx);
    /* -1 + -1 + 0 + 0 from a null record */
    return pcsc_wait_uid(ctx, uid, 8, name, 8, 400) + pcsc_reader_count(ctx) + pcsc_is_ready(ctx) +
           (pcsc_last_error(ctx)[0] != '\0');
}
