/*
 * Renders sixteen values into hex digit pairs for up to four sets (upper or lower case, each
 * zero-led or blank-led) and into a text column. The sets argument is a bit mask choosing which
 * sets to fill. With SSE2 all sixteen values are handled in vector registers; otherwise a byte
 * loop does the same work. Either way, a value outside 0 to 0xFF makes render() return false and
 * leaves the buffers unwritten.
 */
#include "GlyphRenderer.h"

#include "GlyphTable.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool allBytes(const std::int32_t* values)
{
    // OR-ing the values finds any bit above the low byte. A negative value such as -1 becomes
    // 0xFFFFFFFF and fails the test.
    std::uint32_t any = 0;
    for (int i = 0; i < GlyphRenderer::kValues; ++i)
        any |= static_cast<std::uint32_t>(values[i]);
    return any <= 0xFF;
}

}  // namespace

bool GlyphRenderer::renderPortable(const std::int32_t* values, unsigned sets)
{
    if (!allBytes(values))
        return false;
    std::uint8_t bytes[kValues];
    for (int i = 0; i < kValues; ++i)
        bytes[i] = static_cast<std::uint8_t>(values[i]);
    renderBytesPortable(bytes, sets);
    return true;
}

void GlyphRenderer::renderBytesPortable(const std::uint8_t* bytes, unsigned sets)
{
    for (unsigned set = 0; set < kSets; ++set) {
        if (!(sets & bit(static_cast<Set>(set))))
            continue;
        // Sets numbered from kBlankUpper on are the blank-led ones.
        const bool blank = set >= kBlankUpper;
        const char (*pairs)[2] = GlyphTable::pairsOf(set == kZeroUpper || set == kBlankUpper);
        for (int i = 0; i < kValues; ++i) {
            std::memcpy(hex[set] + 2 * i, pairs[bytes[i]], 2);
            // A blank-led pair shows a space for a leading zero digit, so 0x0A becomes " A".
            if (blank && bytes[i] < 0x10)
                hex[set][2 * i] = ' ';
        }
    }
    for (int i = 0; i < kValues; ++i)
        text[i] = GlyphTable::textOf(bytes[i]);
}

#if defined(__SSE2__)

namespace {

// Nibbles 0 to 15 to their digit characters.
__m128i digitsOf(__m128i nibbles, __m128i letterOffset)
{
    // Lanes holding 10 to 15 get the letter offset added. For upper case, nibble 12 gives '0' + 12
    // + 7, which is 'C'.
    const __m128i letters = _mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9));
    return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), _mm_and_si128(letters, letterOffset));
}

// The sixteen digit pairs of one set, high digit first.
void storePairs(char* out, __m128i highDigits, __m128i lowDigits)
{
    // The low half interleaves the digits of bytes 0 to 7 and the high half those of bytes 8 to
    // 15: 32 characters in all.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(highDigits, lowDigits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(highDigits, lowDigits));
}

// The zero-led and blank-led sets of one case, as far as `sets` asks.
template <bool Upper>
void renderCase(GlyphRenderer& glyphs, unsigned sets, __m128i highNibbles, __m128i lowNibbles)
{
    constexpr GlyphRenderer::Set zeroLed = GlyphRenderer::setOf(Upper, false);
    constexpr GlyphRenderer::Set blankLed = GlyphRenderer::setOf(Upper, true);
    if (!(sets & (GlyphRenderer::bit(zeroLed) | GlyphRenderer::bit(blankLed))))
        return;
    const __m128i letterOffset = _mm_set1_epi8((Upper ? 'A' : 'a') - '0' - 10);
    const __m128i highDigits = digitsOf(highNibbles, letterOffset);
    const __m128i lowDigits = digitsOf(lowNibbles, letterOffset);
    if (sets & GlyphRenderer::bit(zeroLed))
        storePairs(glyphs.hex[zeroLed], highDigits, lowDigits);
    if (sets & GlyphRenderer::bit(blankLed)) {
        // Where the high nibble is zero, the high digit is replaced by a space.
        const __m128i highIsZero = _mm_cmpeq_epi8(highNibbles, _mm_setzero_si128());
        const __m128i blanked = _mm_or_si128(_mm_andnot_si128(highIsZero, highDigits),
                                             _mm_and_si128(highIsZero, _mm_set1_epi8(' ')));
        storePairs(glyphs.hex[blankLed], blanked, lowDigits);
    }
}

// Sixteen values that are bytes, one per byte of `bytes`.
void renderByteVector(GlyphRenderer& glyphs, __m128i bytes, unsigned sets)
{
    // The text rule, sixteen at once; bytes from 0x80 compare as negative.
    const __m128i shown = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(GlyphTable::kFirstShown - 1)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8(GlyphTable::kLastShown + 1)));
    // Bytes that pass the text rule stand as themselves, and every other byte becomes the hidden
    // character.
    const __m128i column = _mm_or_si128(_mm_and_si128(shown, bytes),
                                        _mm_andnot_si128(shown, _mm_set1_epi8(GlyphTable::kHidden)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(glyphs.text), column);

    const __m128i lowMask = _mm_set1_epi8(0x0F);
    // The 16-bit shift moves bits in from the neighbouring byte; the mask keeps only each byte's
    // own high nibble.
    const __m128i highNibbles = _mm_and_si128(_mm_srli_epi16(bytes, 4), lowMask);
    const __m128i lowNibbles = _mm_and_si128(bytes, lowMask);
    renderCase<true>(glyphs, sets, highNibbles, lowNibbles);
    renderCase<false>(glyphs, sets, highNibbles, lowNibbles);
}

}  // namespace

bool GlyphRenderer::render(const std::int32_t* values, unsigned sets)
{
    const __m128i* in = reinterpret_cast<const __m128i*>(values);
    const __m128i v0 = _mm_loadu_si128(in);
    const __m128i v1 = _mm_loadu_si128(in + 1);
    const __m128i v2 = _mm_loadu_si128(in + 2);
    const __m128i v3 = _mm_loadu_si128(in + 3);
    const __m128i any = _mm_or_si128(_mm_or_si128(v0, v1), _mm_or_si128(v2, v3));
    const __m128i zero = _mm_setzero_si128();
    // Masking off each 32-bit lane's low byte leaves only the bits a byte value cannot have.
    const __m128i high = _mm_and_si128(any, _mm_set1_epi32(~0xFF));
    // The compare is done per 32-bit lane, and the byte mask reaches 0xFFFF only when all sixteen
    // values have no high bits.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, zero)) != 0xFFFF)
        return false;
    // All bytes now: the packs cannot saturate.
    renderByteVector(*this, _mm_packus_epi16(_mm_packs_epi32(v0, v1), _mm_packs_epi32(v2, v3)), sets);
    return true;
}

void GlyphRenderer::renderBytes(const std::uint8_t* bytes, unsigned sets)
{
    // An unaligned load of exactly sixteen bytes.
    renderByteVector(*this, _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), sets);
}

#else

bool GlyphRenderer::render(const std::int32_t* values, unsigned sets)
{
    // Without SSE2, the portable loop does the same work byte by byte.
    return renderPortable(values, sets);
}

void GlyphRenderer::renderBytes(const std::uint8_t* bytes, unsigned sets)
{
    renderBytesPortable(bytes, sets);
}

#endif
