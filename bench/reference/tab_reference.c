/* The plain tab layout's conversion written as directly as C allows, one
 * thread, large reads and writes, the rows found with AVX2: the yardstick
 * kelvane-convert's speed is held against. Same bytes out as kelvane-convert
 * for a tab-layout file, stored as durably: written to a new file beside OUT,
 * stored on disk (fsync), renamed over OUT, and the folder stored too.
 *   kelvane-tab-reference IN OUT
 */
#define _POSIX_C_SOURCE 200809L
#include <immintrin.h>
#include <fcntl.h>
#include <libgen.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { BLOCK = 1 << 20, PAD = 64, CHUNK = 128, ROW_ROOM = 160 };
enum { OTHER, GROUND, SUPPLY };

static const char *in_path, *out_path, *new_path;
static int in_fd, out_fd;
static char* in; /* [pos, fill) read and not yet taken; PAD readable bytes past in_cap */
static size_t in_cap, pos, fill;
static int at_end;
static char out[BLOCK + ROW_ROOM];
static size_t out_fill;

static char group[16 + PAD];
static long long groups;
static char* prev_key; /* PAD readable bytes past prev_key_cap */
static size_t prev_key_cap;

static void fail(const char* path)
{
    perror(path);
    exit(1);
}

/* Reads more after the bytes not yet taken, which move to the front; a full
 * buffer is doubled. False at the end of the data. */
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
    const ssize_t n = read(in_fd, in + fill, in_cap - fill);
    if (n < 0)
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
            fail(new_path);
        done += (size_t)n;
    }
    out_fill = 0;
}

static void put(const char* text, size_t size)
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

/* The low n bits; all of them for n of 32 or more. */
static inline uint32_t below(size_t n)
{
    return n >= 32 ? ~0u : (1u << n) - 1;
}

/* A NUL ends the line's text; the rest of the 128-byte piece of the line that
 * holds it is passed over. Returns how many bytes from pos the line takes. */
static size_t skip_after_nul(size_t nul)
{
    const size_t chunk_end = (nul / CHUNK + 1) * CHUNK;
    size_t next = nul + 1;
    for (;;) {
        const char* s = in + pos;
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
static void next_line(const char** text, size_t* size)
{
    size_t scanned = 0;
    for (;;) {
        const char* s = in + pos;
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

/* Puts the next group's letters in group; returns how many. */
static size_t next_group(void)
{
    const long long n = ++groups;
    if (n <= 63) {
        group[0] = (char)(0x40 + n);
        return 1;
    }
    char letters[16];
    size_t first = sizeof letters;
    for (long long column = n - 37; column > 0; column = (column - 1) / 26)
        letters[--first] = (char)('A' + (column - 1) % 26);
    memcpy(group, letters + first, sizeof letters - first);
    return sizeof letters - first;
}

static void keep_key(const char* key, size_t size)
{
    if (size > prev_key_cap) {
        prev_key_cap = 2 * size;
        if (!(prev_key = realloc(prev_key, prev_key_cap + PAD)))
            fail(in_path);
    }
    memcpy(prev_key, key, size);
}

static inline __attribute__((always_inline)) int same_key(const char* a, const char* b, size_t size)
{
    if (size > 16)
        return memcmp(a, b, size) == 0;
    const __m128i x = _mm_loadu_si128((const __m128i*)a), y = _mm_loadu_si128((const __m128i*)b);
    return ((unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) | ~below(size) | 0xFFFF0000u) == ~0u;
}

static inline __attribute__((always_inline)) int kind_of(const char* name, size_t size)
{
    if (size < 3 || (name[0] != 'G' && name[0] != 'V'))
        return OTHER;
    if (size == 3 && memcmp(name, "GND", 3) == 0)
        return GROUND;
    return memcmp(name, "VCC", 3) == 0 ? SUPPLY : OTHER;
}

static int needs_quotes(const char* field, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (field[i] == ',' || field[i] == '"' || field[i] == '\r')
            return 1;
    }
    return 0;
}

static void put_field(const char* field, size_t size)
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

/* ",Undefined,0,", the sequence number and CR LF at o; returns the end. */
static inline __attribute__((always_inline)) char* put_row_end(char* o, long long n)
{
    memcpy(o, ",Undefined,0,\0\0", 16);
    o += 13;
    if (n < 10) {
        *o++ = (char)('0' + n);
    } else if (n < 100) {
        o[0] = (char)('0' + n / 10);
        o[1] = (char)('0' + n % 10);
        o += 2;
    } else {
        char digits[24];
        size_t first = sizeof digits;
        for (; n > 0; n /= 10)
            digits[--first] = (char)('0' + n % 10);
        memcpy(o, digits + first, sizeof digits - first);
        o += sizeof digits - first;
    }
    memcpy(o, "\r\n", 2);
    return o + 2;
}

#pragma GCC push_options
#pragma GCC target("avx2,bmi,lzcnt,popcnt")

static inline __attribute__((always_inline)) __m256i eq(__m256i bytes, char c)
{
    return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
}

static inline __attribute__((always_inline)) uint32_t bits(__m256i mask)
{
    return (uint32_t)_mm256_movemask_epi8(mask);
}

/* The rows, up to an empty line, one that starts with two tabs, or the end of
 * the data. The places in the buffers are held in locals, which no byte
 * stored through a char pointer can change as far as the compiler knows. */
static void convert_rows(void)
{
    const char* buf = in;
    size_t at = pos, end = fill;
    char* o = out + out_fill;
    size_t group_len = 0, prev_key_len = 0;
    long long seq = 1;
    int prev_kind = OTHER;
    for (;;) {
        /* Most lines end in an LF within their first 32 bytes: found, split
         * and checked for quoting from masks of one load. */
        const char* text = buf + at;
        size_t size;
        __m256i bytes = _mm256_loadu_si256((const __m256i*)text);
        const uint32_t lfs = bits(eq(bytes, '\n'));
        const uint32_t breaks = (lfs | bits(_mm256_or_si256(eq(bytes, 0x1A), eq(bytes, 0)))) & below(end - at);
        const size_t hit = (size_t)_tzcnt_u32(breaks);
        if (((uint64_t)lfs >> hit & 1) != 0) {
            size = hit - ((uint64_t)bits(eq(bytes, '\r')) << 1 >> hit & 1);
            at += hit + 1;
        } else {
            pos = at;
            next_line(&text, &size);
            bytes = _mm256_loadu_si256((const __m256i*)text);
            buf = in;
            at = pos;
            end = fill;
        }
        if (size == 0 || (size >= 2 && text[0] == '\t' && text[1] == '\t'))
            break;

        /* Number, group key and name: the first three tab columns. */
        size_t t1, t2, t3;
        if (size < 32) {
            const uint32_t stop = 1u << size;
            uint32_t tabs = (bits(eq(bytes, '\t')) & (stop - 1)) | stop;
            t1 = (size_t)__builtin_ctz(tabs);
            tabs = (tabs & (tabs - 1)) | stop;
            t2 = (size_t)__builtin_ctz(tabs);
            tabs = (tabs & (tabs - 1)) | stop;
            t3 = (size_t)__builtin_ctz(tabs);
        } else {
            const char* tab = memchr(text, '\t', size);
            t1 = tab ? (size_t)(tab - text) : size;
            tab = t1 < size ? memchr(text + t1 + 1, '\t', size - t1 - 1) : NULL;
            t2 = tab ? (size_t)(tab - text) : size;
            tab = t2 < size ? memchr(text + t2 + 1, '\t', size - t2 - 1) : NULL;
            t3 = tab ? (size_t)(tab - text) : size;
        }
        const size_t key_at = t1 < size ? t1 + 1 : size, key_len = t2 - key_at;
        size_t name_at = t2 < size ? t2 + 1 : size, name_len = t3 - name_at;
        if (name_len > 0 && (text[t3 - 1] == ' ' || text[t3 - 1] == '\r'))
            --name_len;

        /* Ground and supply runs and key changes start groups; a nameless pin
         * takes its group key as name and stays in the group. */
        const int named = name_len > 0;
        if (!named) {
            name_at = key_at;
            name_len = key_len;
        }
        const int kind = kind_of(text + name_at, name_len);
        if (named) {
            const int key_changed = key_len != prev_key_len || !same_key(text + key_at, prev_key, key_len);
            if ((kind != OTHER && kind != prev_kind) || (key_changed && kind != SUPPLY)) {
                group_len = next_group();
                seq = 1;
            }
            if (key_changed) {
                keep_key(text + key_at, key_len);
                prev_key_len = key_len;
            }
        }
        prev_kind = kind;
        const long long sequence = seq++;

        int quoted = 1;
        if (size < 32) {
            const uint32_t q = bits(_mm256_or_si256(_mm256_or_si256(eq(bytes, ','), eq(bytes, '"')), eq(bytes, '\r')));
            quoted = (q & (below(t1) | (below(name_at + name_len) & ~below(name_at)))) != 0;
        }
        if (!quoted) {
            /* Fixed-size copies past each field's end; what follows writes over them. */
            if (o > out + BLOCK - ROW_ROOM) {
                out_fill = (size_t)(o - out);
                flush();
                o = out;
            }
            memcpy(o, "Gate-\0\0", 8);
            o += 5;
            memcpy(o, group, 16);
            o += group_len;
            *o++ = ',';
            memcpy(o, text, 32);
            o += t1;
            *o++ = ',';
            memcpy(o, text + name_at, 32);
            o = put_row_end(o + name_len, sequence);
            continue;
        }
        out_fill = (size_t)(o - out);
        put("Gate-", 5);
        put(group, group_len);
        put(",", 1);
        put_field(text, t1);
        put(",", 1);
        put_field(text + name_at, name_len);
        char row_end[48];
        put(row_end, (size_t)(put_row_end(row_end, sequence) - row_end));
        o = out + out_fill;
    }
    pos = at;
    out_fill = (size_t)(o - out);
}

#pragma GCC pop_options

int main(int argc, char** argv)
{
    if (argc != 3) {
        fputs("usage: kelvane-tab-reference IN OUT\n", stderr);
        return 2;
    }
    in_path = argv[1];
    out_path = argv[2];
    if ((in_fd = open(in_path, O_RDONLY)) < 0)
        fail(in_path);
    /* As kelvane-convert: a new file beside the target, never the target itself. */
    static char new_name[4096];
    if (snprintf(new_name, sizeof new_name, "%s.reference-%ld", out_path, (long)getpid()) >= (int)sizeof new_name)
        fail(out_path);
    new_path = new_name;
    if ((out_fd = open(new_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)) < 0)
        fail(new_path);
    in_cap = BLOCK;
    prev_key_cap = 64;
    if (!(in = malloc(in_cap + PAD)) || !(prev_key = malloc(prev_key_cap + PAD)))
        fail(in_path);

    const char* text;
    size_t size;
    next_line(&text, &size);
    next_line(&text, &size);
    put("Pin Group,Number,Name,Type,Swap,Seq.\r\n", 38);
    if (!__builtin_cpu_supports("avx2")) {
        fputs("kelvane-tab-reference: this processor has no AVX2\n", stderr);
        return 1;
    }
    convert_rows();
    flush();
    if (fsync(out_fd) != 0 || close(out_fd) != 0)
        fail(new_path);
    if (rename(new_path, out_path) != 0)
        fail(out_path);
    static char folder_name[4096];
    strcpy(folder_name, out_path);
    const int folder = open(dirname(folder_name), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || fsync(folder) != 0)
        fail(out_path);
    close(folder);
    return 0;
}
