/* The plain tab layout's conversion written as directly as C allows, one
 * thread, large reads and writes: the yardstick kelvane-convert's speed is
 * held against. Same bytes out as kelvane-convert for a tab-layout file.
 *   kelvane-tab-reference IN OUT
 */
#define _POSIX_C_SOURCE 200809L
#include <emmintrin.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { BLOCK = 1 << 20, PAD = 64, CHUNK = 128, ROW_ROOM = 160 };
enum { OTHER, GROUND, SUPPLY };

static const char *in_path, *out_path;
static int in_fd, out_fd;
static char *in;  /* [pos, fill) read and not yet taken; PAD readable bytes past in_cap */
static size_t in_cap, pos, fill;
static int at_end;
static char out[BLOCK + ROW_ROOM];
static size_t out_fill;

static char group[16 + PAD];
static size_t group_len;
static long long groups, seq = 1;
static char *prev_key;
static size_t prev_key_len, prev_key_cap;
static int prev_kind = OTHER;

static void fail(const char *path)
{
    perror(path);
    exit(1);
}

static int refill(void)
{
    if (at_end)
        return 0;
    memmove(in, in + pos, fill - pos);
    fill -= pos;
    pos = 0;
    if (fill == in_cap) {
        in_cap *= 2;
        if (!(in = realloc(in, in_cap + PAD)))
            fail(in_path);
    }
    ssize_t n;
    while ((n = read(in_fd, in + fill, in_cap - fill)) < 0)
        fail(in_path);
    if (n == 0)
        at_end = 1;
    fill += (size_t)n;
    return n > 0;
}

static void flush(void)
{
    for (size_t done = 0; done < out_fill;) {
        ssize_t n = write(out_fd, out + done, out_fill - done);
        if (n <= 0)
            fail(out_path);
        done += (size_t)n;
    }
    out_fill = 0;
}

static void put(const char *text, size_t size)
{
    while (size > 0) {
        if (out_fill == BLOCK)
            flush();
        size_t n = BLOCK - out_fill < size ? BLOCK - out_fill : size;
        memcpy(out + out_fill, text, n);
        out_fill += n;
        text += n;
        size -= n;
    }
}

/* Bit i for byte i of the 32 at p that equals c. */
static inline __attribute__((always_inline)) uint32_t mask32(const char *p, char c)
{
    const __m128i lo = _mm_loadu_si128((const __m128i *)p), hi = _mm_loadu_si128((const __m128i *)(p + 16));
    const __m128i k = _mm_set1_epi8(c);
    return (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(lo, k))
        | (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(hi, k)) << 16;
}

static inline uint32_t below(size_t n) { return n >= 32 ? ~0u : (1u << n) - 1; }

/* A NUL ends the line's text; the rest of the 128-byte piece of the line that
 * holds it is passed over. Returns how many bytes from pos the line takes. */
static size_t skip_after_nul(size_t nul)
{
    const size_t chunk_end = (nul / CHUNK + 1) * CHUNK;
    size_t next = nul + 1;
    for (;;) {
        const char *s = in + pos;
        const size_t avail = fill - pos, limit = avail < chunk_end ? avail : chunk_end;
        while (next < limit && s[next] != '\n' && s[next] != 0x1A)
            ++next;
        if (next < limit && s[next] == '\n')
            return next + 1;
        if (next < limit) {
            at_end = 1;
            fill = pos + next;
            return next;
        }
        if (next == chunk_end) {
            if (s[chunk_end - 1] != '\r')
                return chunk_end;
            if (chunk_end < avail)
                return s[chunk_end] == '\n' ? chunk_end + 1 : chunk_end;
        }
        if (!refill())
            return fill - pos;
    }
}

/* Any line: up to LF (a CR before it dropped), 0x1A (no more data), a NUL or
 * the end of the data. The text stays in the buffer until the next call. */
static void next_line(const char **text, size_t *size)
{
    size_t scanned = 0;
    for (;;) {
        const char *s = in + pos;
        const size_t avail = fill - pos;
        size_t hit = scanned;
        while (hit < avail && s[hit] != '\n' && s[hit] != 0x1A && s[hit] != 0)
            ++hit;
        if (hit < avail) {
            size_t taken;
            *size = hit;
            if (s[hit] == '\n') {
                *size -= hit > 0 && s[hit - 1] == '\r';
                taken = hit + 1;
            } else if (s[hit] == 0x1A) {
                at_end = 1;
                fill = pos + hit;
                taken = hit;
            } else {
                taken = skip_after_nul(hit);
            }
            *text = in + pos;
            pos += taken;
            return;
        }
        scanned = avail;
        if (!refill()) {
            *text = in + pos;
            *size = fill - pos;
            pos = fill;
            return;
        }
    }
}

static void next_group(void)
{
    const long long n = ++groups;
    if (n <= 63) {
        group[0] = (char)(0x40 + n);
        group_len = 1;
        return;
    }
    char letters[16];
    size_t first = sizeof letters;
    for (long long column = n - 37; column > 0; column = (column - 1) / 26)
        letters[--first] = (char)('A' + (column - 1) % 26);
    group_len = sizeof letters - first;
    memcpy(group, letters + first, group_len);
}

static int kind_of(const char *name, size_t size)
{
    if (size == 3 && memcmp(name, "GND", 3) == 0)
        return GROUND;
    return size >= 3 && memcmp(name, "VCC", 3) == 0 ? SUPPLY : OTHER;
}

static int needs_quotes(const char *field, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (field[i] == ',' || field[i] == '"' || field[i] == '\r')
            return 1;
    }
    return 0;
}

static void put_field(const char *field, size_t size)
{
    if (!needs_quotes(field, size)) {
        put(field, size);
        return;
    }
    put("\"", 1);
    for (size_t i = 0; i < size; ++i) {
        if (field[i] == '"')
            put("\"", 1);
        put(field + i, 1);
    }
    put("\"", 1);
}

static char *put_sequence(char *o, long long n)
{
    char digits[24];
    size_t first = sizeof digits;
    do
        digits[--first] = (char)('0' + n % 10);
    while ((n /= 10) > 0);
    memcpy(o, digits + first, sizeof digits - first);
    return o + sizeof digits - first;
}

/* One pin row: number, group key and name are the first three tab columns;
 * text is followed by at least PAD readable bytes. */
static inline __attribute__((always_inline)) void row(const char *text, size_t size)
{
    size_t t1, t2, t3, name_at, name_len;
    int quoted;
    if (size < 32) {
        const uint32_t end = 1u << size;
        uint32_t tabs = (mask32(text, '\t') & (end - 1)) | end;
        t1 = (size_t)__builtin_ctz(tabs);
        tabs = (tabs & (tabs - 1)) | end;
        t2 = (size_t)__builtin_ctz(tabs);
        tabs = (tabs & (tabs - 1)) | end;
        t3 = (size_t)__builtin_ctz(tabs);
    } else {
        const char *tab = memchr(text, '\t', size);
        t1 = tab ? (size_t)(tab - text) : size;
        tab = t1 < size ? memchr(text + t1 + 1, '\t', size - t1 - 1) : NULL;
        t2 = tab ? (size_t)(tab - text) : size;
        tab = t2 < size ? memchr(text + t2 + 1, '\t', size - t2 - 1) : NULL;
        t3 = tab ? (size_t)(tab - text) : size;
    }
    const size_t key_at = t1 < size ? t1 + 1 : size, key_len = t2 - key_at;
    name_at = t2 < size ? t2 + 1 : size;
    name_len = t3 - name_at;
    if (name_len > 0 && (text[t3 - 1] == ' ' || text[t3 - 1] == '\r'))
        --name_len;

    const int named = name_len > 0;
    if (!named) {
        name_at = key_at;
        name_len = key_len;
    }
    const int kind = kind_of(text + name_at, name_len);
    if (named) {
        const int key_changed = key_len != prev_key_len || memcmp(text + key_at, prev_key, key_len) != 0;
        if ((kind != OTHER && kind != prev_kind) || (key_changed && kind != SUPPLY)) {
            next_group();
            seq = 1;
        }
        if (key_changed) {
            if (key_len > prev_key_cap) {
                prev_key_cap = 2 * key_len;
                if (!(prev_key = realloc(prev_key, prev_key_cap)))
                    fail(in_path);
            }
            memcpy(prev_key, text + key_at, key_len);
            prev_key_len = key_len;
        }
    }
    prev_kind = kind;
    const long long sequence = seq++;

    if (size < 32) {
        const uint32_t q = mask32(text, ',') | mask32(text, '"') | mask32(text, '\r');
        quoted = (q & below(t1)) != 0 || (q & below(name_at + name_len) & ~below(name_at)) != 0;
    } else {
        quoted = 1;
    }
    if (!quoted) {
        /* Fixed-size copies past each field's end; what follows writes over them. */
        if (out_fill > BLOCK - ROW_ROOM)
            flush();
        char *o = out + out_fill;
        memcpy(o, "Gate-\0\0", 8);
        o += 5;
        memcpy(o, group, 16);
        o += group_len;
        *o++ = ',';
        memcpy(o, text, 32);
        o += t1;
        *o++ = ',';
        memcpy(o, text + name_at, 32);
        o += name_len;
        memcpy(o, ",Undefined,0,\0\0", 16);
        o = put_sequence(o + 13, sequence);
        memcpy(o, "\r\n", 2);
        out_fill = (size_t)(o + 2 - out);
        return;
    }
    put("Gate-", 5);
    put(group, group_len);
    put(",", 1);
    put_field(text, t1);
    put(",", 1);
    put_field(text + name_at, name_len);
    char end[48];
    memcpy(end, ",Undefined,0,", 13);
    char *e = put_sequence(end + 13, sequence);
    memcpy(e, "\r\n", 2);
    put(end, (size_t)(e + 2 - end));
}

static inline __attribute__((always_inline)) void convert_rows(void)
{
    for (;;) {
        const char *text;
        size_t size;
        /* Most lines end in an LF within 32 bytes: found from one mask. */
        const size_t avail = fill - pos;
        const char *s = in + pos;
        const uint32_t breaks = (mask32(s, '\n') | mask32(s, 0x1A) | mask32(s, 0)) & below(avail);
        const size_t hit = breaks ? (size_t)__builtin_ctz(breaks) : 32;
        if (hit < 32 && s[hit] == '\n') {
            text = s;
            size = hit - (hit > 0 && s[hit - 1] == '\r');
            pos += hit + 1;
        } else {
            next_line(&text, &size);
        }
        if (size == 0 || (size >= 2 && text[0] == '\t' && text[1] == '\t'))
            return;
        row(text, size);
    }
}

__attribute__((target("avx2,bmi,bmi2,lzcnt,popcnt"))) static void convert_rows_avx2(void) { convert_rows(); }
static void convert_rows_sse2(void) { convert_rows(); }

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: kelvane-tab-reference IN OUT\n", stderr);
        return 2;
    }
    in_path = argv[1];
    out_path = argv[2];
    if ((in_fd = open(in_path, O_RDONLY)) < 0)
        fail(in_path);
    /* As kelvane-convert: a new file is not truncated, which on ext4 would
     * make closing it wait for the whole file to reach the disk. */
    struct stat status;
    if ((out_fd = open(out_path, O_WRONLY | O_CREAT, 0644)) < 0 || fstat(out_fd, &status) != 0
        || (status.st_size > 0 && ftruncate(out_fd, 0) != 0))
        fail(out_path);
    in_cap = BLOCK;
    prev_key_cap = 64;
    if (!(in = malloc(in_cap + PAD)) || !(prev_key = malloc(prev_key_cap)))
        fail(in_path);

    const char *text;
    size_t size;
    next_line(&text, &size);
    next_line(&text, &size);
    put("Pin Group,Number,Name,Type,Swap,Seq.\r\n", 38);
    if (__builtin_cpu_supports("avx2"))
        convert_rows_avx2();
    else
        convert_rows_sse2();
    flush();
    if (close(out_fd) != 0)
        fail(out_path);
    return 0;
}
