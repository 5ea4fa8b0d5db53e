/*
 * PC/SC access: watches the readers of the local PC/SC service and reads the UID of each newly
 * presented contactless card with the GET UID command (FF CA 00 00 00).
 *
 * A handful of functions over one opaque record, PcscContext. No threads, no callbacks, no
 * global state. Every function takes the record first and accepts NULL.
 *
 * Threading: all calls on a record come from one thread, except pcsc_cancel(), pcsc_interrupt()
 * and pcsc_exchange_running_ms(), which another thread may call while the owner blocks in
 * pcsc_wait_uid(). pcsc_destroy() must not overlap
 * any other call on the same record, pcsc_cancel() included; keeping them apart is the caller's
 * duty.
 *
 * Results of the waiting and counting calls are small integers:
 *   n >= 1  data (UID bytes read, readers listed)
 *   0       nothing to report
 *   -1      failure; the reason is kept as text, see pcsc_last_error()
 *   -2      the record was cancelled by pcsc_cancel()
 *
 * Usage:
 *
 *     PcscContext *ctx = pcsc_create();
 *     if (!pcsc_is_ready(ctx)) { fprintf(stderr, "%s\n", pcsc_last_error(ctx)); ... }
 *     uint8_t uid[64];
 *     char name[256];
 *     int n = pcsc_wait_uid(ctx, uid, sizeof uid, name, sizeof name, 400);
 *     if (n > 0) { ... n UID bytes of a new card on reader `name` ... }
 *     pcsc_destroy(ctx);
 */
#ifndef VANTARI_PCSC_PCSC_H
#define VANTARI_PCSC_PCSC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One PC/SC context with its reader list and per-reader card state. Opaque. */
typedef struct PcscContext PcscContext;

/*
 * Allocates a zero-filled record and establishes a PC/SC context (system scope).
 *
 * Returns NULL only when the record cannot be allocated. When the context cannot be
 * established a record is still returned: pcsc_is_ready() gives 0 and pcsc_last_error() the
 * reason, beginning "SCardEstablishContext: ". Such a record never becomes ready; destroy it
 * and create another. No readers are listed yet; the first wait or count lists them.
 */
PcscContext* pcsc_create(void);

/*
 * Releases the PC/SC context of a ready record and frees the record. NULL does nothing.
 * Must not overlap any other call on the record.
 */
void pcsc_destroy(PcscContext* ctx);

/* 1 if ctx is non-NULL and its PC/SC context was established, else 0. */
int pcsc_is_ready(const PcscContext* ctx);

/*
 * The last recorded error, NUL-terminated, at most 255 characters, of the form
 * "<call>: <platform text> (0x<32-bit code in 8 upper-case hex digits>)", where <call> is
 * SCardEstablishContext, SCardGetStatusChange, SCardConnect, SCardTransmit or SCardControl.
 *
 * Never NULL: "" for a NULL record and for a record that has recorded nothing. Valid until
 * pcsc_destroy(); overwritten by the next recorded error. Errors of SCardConnect and
 * SCardTransmit are recorded while pcsc_wait_uid() returns 0.
 */
const char* pcsc_last_error(const PcscContext* ctx);

/*
 * The 32-bit code of the error pcsc_last_error() describes (e.g. 0x8010001D for "service not
 * available"), 0 for a NULL record and for a record that has recorded nothing.
 */
unsigned long pcsc_last_error_code(const PcscContext* ctx);

/*
 * How many errors the record has recorded (wrapping at 2^32), 0 for NULL: tells whether a call
 * that returned 0 recorded one, e.g. a card the service did not let this session connect to.
 */
unsigned long pcsc_error_count(const PcscContext* ctx);

/*
 * Cancels the record for good: a pcsc_wait_uid() blocked on it returns -2 at once, one that is
 * between its platform calls returns -2 before the next card exchange, and every later
 * pcsc_wait_uid() returns -2 without calling the platform. A wait that had not yet blocked when
 * this was called may still block until its time-out (the platform cancels only blocked waits):
 * call pcsc_cancel() again to end it. Does nothing for NULL or a record that is not ready. Safe
 * to call from any thread, but never concurrently with pcsc_destroy() of the same record.
 */
void pcsc_cancel(PcscContext* ctx);

/*
 * Ends a pcsc_wait_uid() blocked on the record now as a time-out would (it returns 0), so that
 * its caller may look at what changed meanwhile; the record stays in use. A wait that has not
 * blocked yet is not affected. Does nothing for NULL or a record that is not ready. Safe to
 * call from any thread, but never concurrently with pcsc_destroy() of the same record.
 */
void pcsc_interrupt(PcscContext* ctx);

/*
 * Has every card exchange on the record, as it begins, add 1 to the eventfd `fd` (-1: none, as
 * a new record has), so that a thread watching for exchanges may sleep until one begins. The
 * caller keeps fd open for as long as the record uses it. Call from the owner's thread.
 */
void pcsc_signal_exchanges(PcscContext* ctx, int fd);

/*
 * Whether pcsc_wait_uid() is exchanging with a card now (connecting to it or waiting for its
 * answer to GET UID): the milliseconds the exchange has run so far, with the reader's name,
 * cut to name_capacity-1 characters and NUL-terminated, in name. -1 when no exchange runs, for
 * NULL arguments or name_capacity below 1; name is then untouched. The platform gives an
 * exchange no time limit of its own, so a card that never answers keeps it running: this lets
 * another thread notice. Safe to call from any thread, but never concurrently with
 * pcsc_destroy() of the same record.
 */
long pcsc_exchange_running_ms(PcscContext* ctx, char* name, int name_capacity);

/*
 * Lists the readers again and returns how many are watched: 0 to 16 (readers beyond the 16th
 * are not watched). A listing failure, including "no readers available", gives 0 and records
 * no text. The remembered card state of each reader is kept by name across the listing.
 *
 * Returns -1, without calling the platform, for NULL or a record that is not ready.
 */
int pcsc_reader_count(PcscContext* ctx);

/*
 * Waits up to timeout_ms for a card to be newly presented on any watched reader, and reads its
 * UID. Lists the readers first if they are not listed (new record, reader added or removed,
 * failed wait).
 *
 * A card is newly presented when a wait sees its reader go from no card present to card
 * present; a card lying on a reader when it is first listed counts as new. Each card is read
 * once: a failed connection or exchange, or a status word other than 90 00, is not retried
 * while the card stays. Several new cards in one wait are read in listing order, one per call:
 * the call returns the first UID, and the following calls return the others, in order, before
 * they wait again (a card taken away meanwhile gives nothing). Cards reported mute are never
 * connected to.
 *
 * uid and name must be non-NULL and name_capacity at least 1.
 *
 * Returns:
 *   n >= 1  the first n UID bytes (n <= uid_capacity) are in uid, and the reader's name, cut to
 *           name_capacity-1 characters, is in name, NUL-terminated at name[name_capacity-1]
 *           and after the name. Neither buffer is written for any other result.
 *   0       nothing to report: time-out, no readers, or no new card answered GET UID
 *   -1      ctx is NULL or not ready, or uid/name is NULL or name_capacity below 1 (nothing
 *           happens, the error text is untouched); or the wait failed: the error text begins
 *           "SCardGetStatusChange: " and the next call lists the readers again
 *   -2      cancelled by pcsc_cancel() (before, during or after the wait)
 *
 * Allocates nothing. Blocks at most timeout_ms plus the card exchanges until one gives a UID.
 */
int pcsc_wait_uid(PcscContext* ctx, uint8_t* uid, int uid_capacity, char* name, int name_capacity,
                  uint32_t timeout_ms);

/*
 * What a slot holds, judged from the card's ATR and its answer to GET UID. A contactless card's
 * ATR, as a PC/SC reader builds it (PC/SC part 3), begins 3B 8n 80 01; a card with another ATR
 * that answers GET UID with a UID counts as contactless too. Any other card is a contact card
 * or token (a SAM, a security key): it is never reported, and its slot is no badge reader while
 * it stays.
 */
typedef enum PcscKind {
    PCSC_KIND_NONE = 0,        /* no card */
    PCSC_KIND_CONTACTLESS = 1, /* a badge */
    PCSC_KIND_CONTACT = 2,     /* a contact card or token */
    PCSC_KIND_UNKNOWN = 3,     /* not looked at yet, or the reader is going away */
} PcscKind;

/* What became of a newly presented card. */
typedef enum PcscOutcome {
    PCSC_CARD_UID = 1,     /* it answered GET UID with its UID */
    PCSC_CARD_REFUSED = 2, /* a contactless card answered with another status word */
    PCSC_CARD_LOST = 3,    /* a contactless card could not be reached or left mid-exchange */
} PcscOutcome;

#define PCSC_NAME_CAPACITY 256
#define PCSC_UID_CAPACITY 64
#define PCSC_ATR_CAPACITY 33

/* One card event of pcsc_wait_card(). */
typedef struct PcscCard {
    PcscOutcome outcome;
    char reader[PCSC_NAME_CAPACITY]; /* the reader's full name, NUL-terminated */
    uint8_t uid[PCSC_UID_CAPACITY];
    int32_t uid_length; /* 1 to 64 for PCSC_CARD_UID, else 0 */
    uint8_t atr[PCSC_ATR_CAPACITY];
    int32_t atr_length;
    /* The status word GET UID was answered with (0x6300, ...); 0 when no answer came. */
    uint16_t status_word;
} PcscCard;

/*
 * As pcsc_wait_uid(), but reports every contactless card that was newly presented, whether it
 * gave its UID or not. Contact cards, mute cards and cards on ignored readers are never
 * reported; cards on ignored readers are not even connected to.
 *
 * Returns 1 with *card filled (only then is it written), 0, -1 or -2 as pcsc_wait_uid().
 */
int pcsc_wait_card(PcscContext* ctx, PcscCard* card, uint32_t timeout_ms);

/* One watched reader, as pcsc_slot() describes it. */
typedef struct PcscSlot {
    char reader[PCSC_NAME_CAPACITY];
    PcscKind kind;
    uint8_t atr[PCSC_ATR_CAPACITY];
    int32_t atr_length;
    uint16_t status_word; /* the last GET UID answer of the card there; 0 when none */
    int32_t ignored;      /* 1 when the reader's stable name is ignored */
} PcscSlot;

/*
 * Describes watched reader `index` (0 to pcsc_slot_count()-1) as the last wait or listing left
 * it, without calling the platform. Returns 1 with *slot filled, 0 for an index out of range or
 * NULL arguments.
 */
int pcsc_slot_count(const PcscContext* ctx);
int pcsc_slot(const PcscContext* ctx, int index, PcscSlot* slot);

/*
 * Readers whose cards are left alone, by stable name (see pcsc_stable_name_length): `names` is
 * a list of names each ended by NUL, the list ended by an empty name ("A\0B\0\0"), or NULL
 * for none. At most 16 names of at most 255 characters are kept. A card lying on a reader when
 * it stops being ignored is not read; the next one presented is. Does nothing for NULL ctx.
 */
void pcsc_set_ignored_readers(PcscContext* ctx, const char* names);

/*
 * The length of `name` without the reader and slot numbers pcscd appends (" 00 00", " 01 00"):
 * these change with plug order and port, the rest does not. The whole length when the name
 * does not end that way; 0 for NULL.
 */
int pcsc_stable_name_length(const char* name);

/*
 * Sends `command` to the card on `reader` over a connection of its own (shared), for commands
 * a reader takes through its card connection (pseudo-APDUs of class FF). Copies the answer,
 * status word included, into `response` and returns its length (0 to response_capacity), or
 * -1 with the error recorded ("SCardConnect: ..." or "SCardTransmit: ..."); -1 without a record
 * for NULL or not-ready ctx and bad arguments.
 */
int pcsc_card_command(PcscContext* ctx, const char* reader, const uint8_t* command,
                      int command_length, uint8_t* response, int response_capacity);

/*
 * Sends an escape command to `reader` itself over a direct connection (no card needed) with
 * control code `control_code` (SCARD_CTL_CODE(n) = 0x42000000 + n). Returns the answer's
 * length, or -1 with the error recorded ("SCardConnect: ..." or "SCardControl: ..."); a driver
 * that refuses escape commands fails here. Same argument rules as pcsc_card_command().
 */
int pcsc_reader_control(PcscContext* ctx, const char* reader, unsigned long control_code,
                        const uint8_t* command, int command_length, uint8_t* response,
                        int response_capacity);

#ifdef __cplusplus
}
#endif

#endif /* VANTARI_PCSC_PCSC_H */
