// Draw lists through SDL_Renderer: the window backend and the offscreen one
// (the software renderer on a memory surface).
#include <SDL.h>
#include <SDL_image.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <system_error>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/backends.h"
#include "engine/render/fonts.h"

namespace Engine {

namespace Detail {

// Draws lists on one renderer, keeping an SDL texture per source image for
// as long as the image lives.
class SdlDrawer {
public:
    // Takes ownership of both pointers. target is the surface a software renderer draws into, or
    // null for a window, where BlendSquares then can't be used.
    SdlDrawer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SdlDrawer() {
        // Textures belong to the renderer and the software renderer writes into the surface, so
        // they are released in this order.
        for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
        SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Target() const { return target_; }

    // Draws the items over what is there; the caller clears and presents.
    void Draw(const DrawList& list) {
        // The renderer's clip may have been changed since the last list, so the remembered one is
        // dropped together with it.
        clipSet_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        for (const DrawItem& item : list.Items()) {
            SetClip(item);
            switch (item.kind) {
                case DrawKind::Quad: Quad(item, item.texture, item.rect, item.source, false); break;
                case DrawKind::Text: Text(item); break;
                case DrawKind::Mesh: Mesh(item); break;
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Once per list is enough: an image freed in between can't be mistaken for a new one,
        // because Upload checks that itself.
        Sweep();
    }

private:
    // The weak pointer doesn't keep the image alive; it tells Sweep that the image is gone and
    // Upload whether the address still means the same image.
    struct Entry {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture = nullptr;
    };

    // Gives the texture for an image, making it on first use. Pixels are sent once, so later
    // changes inside the same Texture object don't reach the screen. Null for a missing or empty
    // image, too few bytes, or an SDL failure.
    SDL_Texture* Upload(const std::shared_ptr<const Texture>& image) {
        if (!image || image->width <= 0 || image->height <= 0 ||
            image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
            return nullptr;
        auto it = textures_.find(image.get());
        if (it != textures_.end()) {
            if (it->second.source.lock() == image) return it->second.texture;
            SDL_DestroyTexture(it->second.texture);   // a new image at a freed address
            textures_.erase(it);
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
        if (!texture) {
            Log::Error(fmt::format("Render: can't make a {}x{} texture for {}: {}", image->width, image->height, image->path, SDL_GetError()));
            return nullptr;
        }
        // Rows are packed without padding, so the pitch is the width times 4; the size check above
        // keeps this read within the vector.
        SDL_UpdateTexture(texture, nullptr, image->rgba.data(), image->width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures_.emplace(image.get(), Entry{image, texture});
        return texture;
    }

    // Textures whose image is gone.
    void Sweep() {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.source.expired()) {
                SDL_DestroyTexture(it->second.texture);
                // erase returns the next entry, so the loop must not advance by itself here.
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Sets the item's clip only when it differs from the one already set. Edges are rounded
    // outwards: 10.4 to 20.2 becomes x 10 with width 11, so partly covered pixels stay in.
    void SetClip(const DrawItem& item) {
        if (!item.clipped) {
            if (clipSet_) SDL_RenderSetClipRect(renderer_, nullptr);
            clipSet_ = false;
            return;
        }
        const int x0 = static_cast<int>(std::floor(item.clip.xMin())), y0 = static_cast<int>(std::floor(item.clip.yMin()));
        const int x1 = static_cast<int>(std::ceil(item.clip.xMax())), y1 = static_cast<int>(std::ceil(item.clip.yMax()));
        // A clip whose edges are the wrong way round gets size 0, not a negative one.
        const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (clipSet_ && SDL_RectEquals(&r, &clip_)) return;
        clip_ = r;
        clipSet_ = true;
        SDL_RenderSetClipRect(renderer_, &clip_);
    }

    // Clamping comes first because a value outside 0..1 would not fit the byte. 0.5 gives 127.5,
    // which rounds to 128.
    static Uint8 Channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

    // Draws rect, in the item's local units, through the item's transform. source is in texels.
    // snap moves an axis-aligned result to whole pixels, as Text wants for its lines.
    void Quad(const DrawItem& item, const std::shared_ptr<const Texture>& image, const Rect& rect, const Rect& source, bool snap) {
        SDL_Texture* texture = image ? Upload(image) : nullptr;
        // An image that can't be uploaded draws nothing; going on would paint a plain coloured
        // block in its place.
        if (image && !texture) return;
        const SDL_Color color{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b), Channel(item.color.a)};
        if (color.a == 0) return;
        const Affine2D& m = item.transform;
        if (m.AxisAligned()) {
            // Two opposite corners are enough while the axes stay aligned. A negative scale swaps
            // them, so dst is built from the smaller coordinates and the swap is passed on as a
            // flip.
            const Vector2 p0 = m.Apply(rect.min()), p1 = m.Apply(rect.max());
            SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
            if (snap) {
                // Only the position is rounded. The size stays as computed, so text rendered at
                // its screen size isn't stretched by the snapping.
                dst.x = std::round(dst.x);
                dst.y = std::round(dst.y);
            }
            if (!texture) {
                SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(renderer_, &dst);
                return;
            }
            const int flip = (p1.x < p0.x ? SDL_FLIP_HORIZONTAL : 0) | (p1.y < p0.y ? SDL_FLIP_VERTICAL : 0);
            // SDL's copy takes a source in whole texels, so a fractional source is rounded here;
            // the triangle path below keeps the fractions.
            const SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                               static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            return;
        }
        // Rotated or sheared: two triangles.
        DrawItem corners = item;
        // Text passes the rectangle of a single line, which differs from item.rect, so the corners
        // are taken from a copy that holds the given one.
        corners.rect = rect;
        Vector2 p[4];
        corners.Corners(p);
        // Geometry wants texture coordinates from 0 to 1: texels 32 to 64 of a 128 wide image
        // become 0.25 to 0.5. Dividing by 1 without an image only avoids reading a null pointer.
        const float tw = image ? static_cast<float>(image->width) : 1.0f, th = image ? static_cast<float>(image->height) : 1.0f;
        const Vector2 uv[4] = {{source.xMin() / tw, source.yMin() / th},
                               {source.xMax() / tw, source.yMin() / th},
                               {source.xMax() / tw, source.yMax() / th},
                               {source.xMin() / tw, source.yMax() / th}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, color, {uv[i].x, uv[i].y}};
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        if (texture) {
            // The tint is in the vertex colours here, so the modulation an earlier copy may have
            // left on the texture goes back to neutral.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
    }

    // Triangles through the renderer's geometry path, except that each
    // axis-aligned rectangle of two triangles (what UI meshes are made of) is
    // copied as a rectangle: much faster in the software renderer, and the
    // same pixels.
    void Mesh(const DrawItem& item) {
        // True means the item is dealt with, even if nothing was visible. False sends it through
        // the triangle path below.
        if (item.squares && BlendSquares(item)) return;
        SDL_Texture* texture = item.texture ? Upload(item.texture) : nullptr;
        if (item.texture && !texture) return;
        vertices_.clear();
        for (const DrawVertex& d : item.vertices) {
            // The item's colour tints each vertex before the conversion to bytes, so CopyRectangle
            // compares final colours.
            const Color c = d.color * item.color;
            vertices_.push_back(SDL_Vertex{{d.position.x, d.position.y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, {d.uv.x, d.uv.y}});
        }
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        pending_.clear();
        const auto flush = [&] {
            if (pending_.empty()) return;
            SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), pending_.data(),
                               static_cast<int>(pending_.size()));
            pending_.clear();
        };
        const std::vector<int>& idx = item.indices;
        for (std::size_t k = 0; k < idx.size(); k += 3) {
            if (k + 6 <= idx.size() && CopyRectangle(item, texture, &idx[k])) {
                flush();
                // A copied rectangle uses six indices: three are skipped here and three by the
                // loop's own step.
                k += 3;
                continue;
            }
            pending_.insert(pending_.end(), idx.begin() + static_cast<std::ptrdiff_t>(k), idx.begin() + static_cast<std::ptrdiff_t>(k) + 3);
        }
        flush();
    }

    // A squares item straight into the software target's pixels (RGBA32):
    // each square's pixels whose centres it covers, the texture sampled at
    // the nearest texel, times the square's colour, blended over what is
    // there. False (nothing drawn) where that target is not there: the
    // window's renderer draws the item as triangles instead.
    bool BlendSquares(const DrawItem& item) {
        // Squares come as groups of four vertices, and the pixel code below writes whole RGBA32
        // words, so any other count or format is left to the triangles.
        if (!target_ || target_->format->format != SDL_PIXELFORMAT_RGBA32 || item.vertices.size() % 4 != 0) return false;
        const Texture* image = item.texture.get();
        if (image && (image->width <= 0 || image->height <= 0 ||
                      image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4))
            return true;
        SDL_RenderFlush(renderer_);   // what came before is in the pixels now
        if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return true;
        // The bounds start as the whole target and can only shrink with the clip, so the loops
        // below can't write outside the surface.
        float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(target_->w), cy1 = static_cast<float>(target_->h);
        if (item.clipped) {
            cx0 = std::max(cx0, item.clip.xMin());
            cy0 = std::max(cy0, item.clip.yMin());
            cx1 = std::min(cx1, item.clip.xMax());
            cy1 = std::min(cy1, item.clip.yMax());
        }
        const int tw = image ? image->width : 1, th = image ? image->height : 1;
        auto* pixels = static_cast<Uint8*>(target_->pixels);
        // Only the first and third vertex of each four are read, as top left and bottom right, and
        // the first one's colour counts for the whole square. The item's indices play no part.
        for (std::size_t k = 0; k < item.vertices.size(); k += 4) {
            const DrawVertex& tl = item.vertices[k];
            const DrawVertex& br = item.vertices[k + 2];
            const Color c = tl.color * item.color;
            const Uint32 colour = PackRgba(Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
            if (((colour >> kAlphaShift) & 0xFF) == 0) continue;
            const float x0 = tl.position.x, y0 = tl.position.y, x1 = br.position.x, y1 = br.position.y;
            // Written as negations so that a NaN coordinate is skipped as well as an empty or
            // reversed square.
            if (!(x1 > x0) || !(y1 > y0)) continue;
            // Pixels whose centres lie inside both the square and the clip.
            const auto pixel = [](float edge, float lo, float hi) { return static_cast<int>(std::ceil(std::clamp(edge, lo, hi) - 0.5f)); };
            // The first pixel is included and the last is not: edges 10.5 and 12.4 give 10 and 12,
            // so pixels 10 and 11 are drawn. Squares that share an edge get the same number for
            // it, so no pixel is blended twice or left out between them.
            const int px0 = pixel(x0, cx0, cx1), px1 = pixel(x1, cx0, cx1);
            const int py0 = pixel(y0, cy0, cy1), py1 = pixel(y1, cy0, cy1);
            if (px0 >= px1 || py0 >= py1) continue;
            // The texels the square shows, tinted and premultiplied once per colour.
            const auto texel = [](float t, int size) { return std::clamp(static_cast<int>(t * static_cast<float>(size)), 0, size - 1); };
            // The smaller coordinate is taken because a mirrored square has its left u above its
            // right u.
            const SDL_Rect region{texel(std::min(tl.uv.x, br.uv.x), tw), texel(std::min(tl.uv.y, br.uv.y), th), 0, 0};
            // The small step back keeps the far edge out. On an 8 texel wide image u from 0.25 to
            // 0.5 starts at texel 2, and 0.499999 x 8 falls in texel 3, so rw is 2.
            const int rw = texel(std::max(tl.uv.x, br.uv.x) - 1e-6f, tw) - region.x + 1;
            const int rh = texel(std::max(tl.uv.y, br.uv.y) - 1e-6f, th) - region.y + 1;
            // The reference holds only until the next Tinted call, which may move the entries; it
            // is used up within this square.
            const std::vector<Uint32>& tinted = Tinted(image, {region.x, region.y, rw, rh}, colour);
            // Each row of the square uses the same texel columns, so they are worked out once and
            // shared by all the BlendRow calls.
            columns_.resize(static_cast<std::size_t>(px1 - px0));
            for (int x = px0; x < px1; ++x) {
                // Sampling is at the pixel's centre. For a square from x 10 to 14 showing two
                // texels, pixels 10 to 13 get u 0.125, 0.375, 0.625 and 0.875, hence texels 0, 0,
                // 1 and 1.
                const float u = tl.uv.x + (br.uv.x - tl.uv.x) * ((static_cast<float>(x) + 0.5f - x0) / (x1 - x0));
                columns_[static_cast<std::size_t>(x - px0)] = std::clamp(texel(u, tw) - region.x, 0, rw - 1);
            }
            for (int y = py0; y < py1; ++y) {
                const float v = tl.uv.y + (br.uv.y - tl.uv.y) * ((static_cast<float>(y) + 0.5f - y0) / (y1 - y0));
                const Uint32* row = tinted.data() + static_cast<std::size_t>(std::clamp(texel(v, th) - region.y, 0, rh - 1)) * static_cast<std::size_t>(rw);
                // The pitch is in bytes, so the row is found on the byte pointer; px0 is added
                // after the cast, in whole pixels.
                auto* out = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * target_->pitch) + px0;
                BlendRow(row, columns_.data(), columns_.size(), out);
            }
        }
        if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
        // The entries are keyed by colour and region but not by image, so they must not survive
        // into an item with another texture.
        tinted_.clear();
        return true;
    }

    // RGBA32 bytes (R, G, B, A in memory) as one word of the machine's byte
    // order, and where the alpha byte sits in it.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    static constexpr int kAlphaShift = 24;
#else
    static constexpr int kAlphaShift = 0;
#endif
    // Copying bytes keeps R, G, B, A in memory on both byte orders. The bytes 1, 2, 3, 4 read as
    // 0x04030201 on a little-endian machine.
    static Uint32 PackRgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        const Uint8 bytes[4] = {r, g, b, a};
        Uint32 word;
        std::memcpy(&word, bytes, 4);
        return word;
    }
    static void UnpackRgba(Uint32 word, Uint8 out[4]) { std::memcpy(out, &word, 4); }

    // out[i] = src + out[i] x (1 - src alpha), src = row[columns[i]] (premultiplied).
    static void BlendRow(const Uint32* row, const int* columns, std::size_t count, Uint32* out) {
        std::size_t i = 0;
#if defined(__SSE2__)
        // Four pixels at a time, each channel widened to 16 bits (x86: the alpha is the top byte).
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), half = _mm_set1_epi16(128);
        const auto scale = [&](__m128i x, __m128i k) {   // x k / 255, rounded, per 16-bit lane
            // The largest case is 255 x 255 + 128 = 65153, and adding its own top byte, 254, gives
            // 65407, so the unsigned 16-bit lanes never overflow.
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), half);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        for (; i + 4 <= count; i += 4) {
            // The intrinsic takes its highest lane first, so the pixels are listed backwards to
            // land in memory order.
            const __m128i src = _mm_set_epi32(static_cast<int>(row[columns[i + 3]]), static_cast<int>(row[columns[i + 2]]),
                                              static_cast<int>(row[columns[i + 1]]), static_cast<int>(row[columns[i]]));
            // The share of the old pixel that stays, 255 minus alpha, is copied into both halves
            // of its 32-bit lane. The unpacking below doubles it again, so that each of the four
            // channels has its own factor.
            __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(src, 24));
            keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
            auto* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i dst = _mm_loadu_si128(at);
            const __m128i low = scale(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(keep, keep));
            const __m128i high = scale(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(keep, keep));
            _mm_storeu_si128(at, _mm_adds_epu8(_mm_packus_epi16(low, high), src));
        }
#endif
        // Takes the up to three pixels left over by the vector loop, or the whole row where SSE2
        // is absent.
        for (; i < count; ++i) {
            const Uint32 src = row[columns[i]];
            const Uint32 keep = 255 - ((src >> kAlphaShift) & 0xFF);
            // An alpha of 0 leaves the pixel alone. Otherwise a plain addition is enough: a
            // premultiplied channel is at most alpha and the scaled old one at most 255 - alpha,
            // so no byte carries into the next.
            if (keep != 255) out[i] = src + Scale(out[i], keep);
        }
    }

    // Every byte of a pixel times k / 255 (two bytes per multiplication).
    static Uint32 Scale(Uint32 p, Uint32 k) {
        Uint32 even = (p & 0x00FF00FFu) * k + 0x00800080u;
        Uint32 odd = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
        even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        // These two bytes already sit one place too high, where they belong in the result, so they
        // are masked without shifting back.
        odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        return even | odd;
    }

    // The texels of region tinted by colour and premultiplied by their alpha
    // (a plain square of colour without an image), kept for this item.
    const std::vector<Uint32>& Tinted(const Texture* image, const SDL_Rect& region, Uint32 colour) {
        for (const auto& t : tinted_)
            if (t.colour == colour && SDL_RectEquals(&t.region, &region)) return t.texels;
        Uint8 c[4];
        UnpackRgba(colour, c);
        // Rounds in the same way as Scale, so that mul(255, a) is exactly a; BlendRow relies on
        // premultiplied channels never exceeding their alpha.
        const auto mul = [](int a, int b) {
            const int t = a * b + 128;
            return static_cast<Uint8>((t + (t >> 8)) >> 8);
        };
        Tint& made = tinted_.emplace_back(Tint{colour, region, {}});
        made.texels.resize(static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h));
        for (int y = 0; y < region.h; ++y) {
            for (int x = 0; x < region.w; ++x) {
                const Uint8* t = image ? image->rgba.data() + (static_cast<std::size_t>(region.y + y) * static_cast<std::size_t>(image->width) +
                                                               static_cast<std::size_t>(region.x + x)) * 4
                                       : c;
                // The alpha is tinted first, since the colours are multiplied by the result. A
                // full red texel with alpha 128 and a white tint becomes red 128, alpha 128.
                const Uint8 a = image ? mul(t[3], c[3]) : c[3];
                const Uint8 r = image ? mul(t[0], c[0]) : c[0], g = image ? mul(t[1], c[1]) : c[1], b = image ? mul(t[2], c[2]) : c[2];
                made.texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(region.w) + static_cast<std::size_t>(x)] =
                    PackRgba(mul(r, a), mul(g, a), mul(b, a), a);
            }
        }
        return made.texels;
    }

    // Draws triangles (a, b, c) and (c, d, a) as one copy when they make an
    // axis-aligned rectangle of one colour whose texture corners fall on
    // whole texels; false otherwise (nothing drawn).
    bool CopyRectangle(const DrawItem& item, SDL_Texture* texture, const int* i) {
        // Only the order 0, 1, 2, 2, 3, 0 is recognised. The same rectangle listed as 0, 1, 2, 0,
        // 2, 3 is still drawn, but as triangles.
        if (i[3] != i[2] || i[5] != i[0]) return false;
        const SDL_Vertex* v[4] = {&vertices_[static_cast<std::size_t>(i[0])], &vertices_[static_cast<std::size_t>(i[1])],
                                  &vertices_[static_cast<std::size_t>(i[2])], &vertices_[static_cast<std::size_t>(i[4])]};
        // The tolerance absorbs rounding in transformed positions; an exact comparison could miss
        // rectangles whose edges differ in the last bits.
        const auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        for (int k = 1; k < 4; ++k) {
            const SDL_Color& a = v[0]->color;
            const SDL_Color& b = v[k]->color;
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
        }
        // Corners in order round the rectangle, edges alternating vertical and horizontal.
        const bool verticalFirst = same(v[0]->position.x, v[1]->position.x) && same(v[1]->position.y, v[2]->position.y) &&
                                   same(v[2]->position.x, v[3]->position.x) && same(v[3]->position.y, v[0]->position.y);
        // The corners may start along either side, so both orders round the rectangle are
        // accepted.
        const bool horizontalFirst = same(v[0]->position.y, v[1]->position.y) && same(v[1]->position.x, v[2]->position.x) &&
                                     same(v[2]->position.y, v[3]->position.y) && same(v[3]->position.x, v[0]->position.x);
        if (!verticalFirst && !horizontalFirst) return false;
        // The texture must follow the same rectangle: u changes with x only, v with y only.
        for (int k = 0; k < 4; ++k) {
            const SDL_Vertex& p = *v[k];
            const SDL_Vertex& q = *v[(k + 1) % 4];
            // A texture turned by a quarter has u changing along a vertical edge. A copy with
            // flips can't show that, so it is left to the triangles.
            if (same(p.position.x, q.position.x) && !same(p.tex_coord.x, q.tex_coord.x)) return false;
            if (same(p.position.y, q.position.y) && !same(p.tex_coord.y, q.tex_coord.y)) return false;
        }
        const SDL_Vertex& a = *v[0];
        const SDL_Vertex& c = *v[2];
        const float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
        const float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
        // True, so that the caller skips both triangles; false would send them on to the geometry
        // path.
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;   // nothing to draw
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, a.color.r, a.color.g, a.color.b, a.color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return true;
        }
        const float tw = static_cast<float>(item.texture->width), th = static_cast<float>(item.texture->height);
        // Texels at the left/right and top/bottom screen edges.
        const bool aLeft = a.position.x <= c.position.x, aTop = a.position.y <= c.position.y;
        // a and c are opposite corners, so between them they hold both ends of u and v, whichever
        // corner the rectangle starts with.
        const float uLeft = (aLeft ? a : c).tex_coord.x * tw, uRight = (aLeft ? c : a).tex_coord.x * tw;
        const float vTop = (aTop ? a : c).tex_coord.y * th, vBottom = (aTop ? c : a).tex_coord.y * th;
        const auto whole = [](float t) { return std::fabs(t - std::round(t)) < 0.01f; };
        // The copy takes whole texels only. A left edge at texel 10.004 passes as 10, while one at
        // 10.5 would shift the picture, so it is left to the triangles.
        if (!whole(uLeft) || !whole(uRight) || !whole(vTop) || !whole(vBottom)) return false;
        // A texture that runs against the screen's direction is copied from its positive rectangle
        // and mirrored.
        const int flip = (uRight < uLeft ? SDL_FLIP_HORIZONTAL : 0) | (vBottom < vTop ? SDL_FLIP_VERTICAL : 0);
        const SDL_Rect src{static_cast<int>(std::round(std::min(uLeft, uRight))), static_cast<int>(std::round(std::min(vTop, vBottom))),
                           static_cast<int>(std::round(std::fabs(uRight - uLeft))), static_cast<int>(std::round(std::fabs(vBottom - vTop)))};
        // Rectangles whose corners all show the same texel have no source area to copy, so the
        // triangles draw them.
        if (src.w <= 0 || src.h <= 0) return false;
        SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(texture, a.color.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Mesh sets neutral modulation once before its loop, so each copy has to restore it for
        // what follows.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return true;
    }

    // Lines are rendered at the on-screen pixel size, so scaled canvases stay sharp.
    void Text(const DrawItem& item) {
        const float scale = item.transform.PixelScale();
        if (scale <= 0) return;
        TextBlock run = item.text;
        // A size of 15 at scale 1.5 is 22.5 and becomes 23. k is then 23 / 15, taken from the
        // rounded size, so a box 100 wide is laid out at about 153.3 font pixels and keeps its
        // proportion to the glyphs.
        run.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(item.text.fontSize) * scale)));
        const float k = static_cast<float>(run.fontSize) / static_cast<float>(item.text.fontSize);   // font px per local px
        // From here to the Rect below, sizes and offsets are in font pixels.
        const WrappedText layout = Fonts::Layout(run, item.rect.width * k);
        if (layout.lines.empty()) return;
        const float boxW = item.rect.width * k, boxH = item.rect.height * k;
        const int v = VerticalIndex(item.text.alignment), h = HorizontalIndex(item.text.alignment);
        // Text taller than its box sticks out: with a box of 40 and a layout of 60, top is 0 for
        // the upper alignment, -10 for the middle and -20 for the lower.
        const float top = v == 0 ? 0 : v == 1 ? (boxH - layout.height) / 2 : boxH - layout.height;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const WrappedLine& line = layout.lines[i];
            auto image = Fonts::RenderLine(line.text, run.fontSize, run.style);
            // An empty line has no picture, but it keeps its space because y is computed from the
            // line's index.
            if (!image) continue;
            const float left = h == 0 ? 0 : h == 1 ? (boxW - line.width) / 2 : boxW - line.width;
            const float y = top + layout.lineHeight * static_cast<float>(i);
            // Divided by k to return to local units, since Quad applies the item's transform. The
            // picture's own size is used, not the measured width, so it isn't stretched.
            const Rect local{item.rect.x + left / k, item.rect.y + y / k, static_cast<float>(image->width) / k,
                             static_cast<float>(image->height) / k};
            Quad(item, image, local, {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)}, true);
        }
    }

    SDL_Renderer* renderer_;
    // Owned, like the renderer; null when drawing to a window.
    SDL_Surface* target_;
    // BlendSquares: the texel column of each pixel column, and the tinted texels of the item's colours.
    std::vector<int> columns_;
    struct Tint {
        Uint32 colour;
        SDL_Rect region;
        std::vector<Uint32> texels;
    };
    std::vector<Tint> tinted_;
    // Keyed by the image's address, which can be reused after the image is freed; Entry's weak
    // pointer tells the two apart.
    std::unordered_map<const Texture*, Entry> textures_;
    SDL_Rect clip_{};
    bool clipSet_ = false;
    // This and pending_ are scratch space for Mesh, kept as members so that their memory is reused
    // from item to item.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> pending_;
};

}  // namespace Detail

namespace {

Uint8 Byte(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

class WindowBackend final : public RenderBackend {
public:
    // viewport is called again in each Present, so a moved or resized view takes effect with the
    // next frame.
    WindowBackend(std::unique_ptr<Detail::SdlDrawer> drawer, std::function<Rect()> viewport)
        : drawer_(std::move(drawer)), viewport_(std::move(viewport)) {}
    std::string_view Name() const override { return "window"; }

    void Present(const DrawList& frame) override {
        SDL_Renderer* r = drawer_->Renderer();
        // The last frame left its own viewport and scale on the renderer. SDL reads a new viewport
        // in units of the current scale, so the scale must be 1 before the viewport is set below.
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetScale(r, 1, 1);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        // Black covers the whole window, so the parts outside the view show as bars and not as
        // remains of older frames.
        SDL_RenderClear(r);
        const Rect view = viewport_();
        const Vector2 nudge = Graphics::ViewNudge();
        const SDL_Rect viewport{static_cast<int>(view.x + nudge.x), static_cast<int>(view.y + nudge.y), static_cast<int>(view.width),
                                static_cast<int>(view.height)};
        SDL_RenderSetViewport(r, &viewport);
        // The list is built for Screen's size, which the shell keeps equal to
        // the view; scale if a resize came in between.
        if (frame.Width() > 0 && frame.Height() > 0)
            SDL_RenderSetScale(r, view.width / static_cast<float>(frame.Width()), view.height / static_cast<float>(frame.Height()));
        const Color bg = frame.Background();
        // The background is filled as a rectangle, because clearing would colour the bars as well.
        // Its alpha is forced to 255, so it fully covers the black.
        SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        const SDL_FRect all{0, 0, static_cast<float>(frame.Width()), static_cast<float>(frame.Height())};
        SDL_RenderFillRectF(r, &all);
        drawer_->Draw(frame);
        SDL_RenderPresent(r);
    }

private:
    std::unique_ptr<Detail::SdlDrawer> drawer_;
    std::function<Rect()> viewport_;
};

// A software renderer on a fresh RGBA surface of the list's size.
std::unique_ptr<Detail::SdlDrawer> MakeOffscreenDrawer(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(fmt::format("Render: can't make a {}x{} offscreen surface: {}", width, height, SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(fmt::format("Render: can't make the software renderer: {}", SDL_GetError()));
        // No drawer owns the surface yet, so it has to be freed here; after the next step the
        // drawer frees both.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<Detail::SdlDrawer>(renderer, surface);
}

// Clears, draws and copies the pixels into out, whose buffer is resized to fit. Its path is left
// as it was.
void DrawOffscreen(Detail::SdlDrawer& drawer, const DrawList& list, Texture& out) {
    SDL_Renderer* r = drawer.Renderer();
    const Color bg = list.Background();
    // The background's alpha is kept here, unlike in the window, so an image can have a
    // transparent background.
    SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), Byte(bg.a));
    SDL_RenderClear(r);
    drawer.Draw(list);
    // SDL may hold drawing commands back in a batch; without the flush the surface could be read
    // before they are carried out.
    SDL_RenderFlush(r);
    SDL_Surface* s = drawer.Target();
    out.width = s->w;
    out.height = s->h;
    // Rows are copied singly because the surface's pitch may include padding that the packed image
    // doesn't have.
    const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
    out.rgba.resize(rowBytes * static_cast<std::size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, rowBytes);
    SDL_UnlockSurface(s);
}

}  // namespace

// sdlWindow must point to an SDL_Window; it stays the caller's. Null is returned, with a log line,
// when the viewport function is empty or no renderer can be made.
std::unique_ptr<RenderBackend> MakeWindowBackend(void* sdlWindow, std::function<Rect()> viewport) {
    if (!viewport) {
        Log::Error("Render: a window backend needs its viewport");
        return nullptr;
    }
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated renderer the game still runs on SDL's software one.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(fmt::format("Render: can't make a renderer for the window: {}", SDL_GetError()));
        return nullptr;
    }
    // No target surface is passed, so squares items are drawn as triangles in the window.
    return std::make_unique<WindowBackend>(std::make_unique<Detail::SdlDrawer>(renderer, nullptr), std::move(viewport));
}

OffscreenBackend::OffscreenBackend() = default;
OffscreenBackend::~OffscreenBackend() = default;

void OffscreenBackend::Present(const DrawList& frame) {
    // Counted before the size check, so empty frames count too, though they leave image_
    // unchanged.
    ++frames_;
    if (frame.Width() <= 0 || frame.Height() <= 0) return;
    // The drawer is kept while the size stays the same, which also keeps its uploaded textures. A
    // new size needs a new surface, and the textures are then uploaded again.
    if (!drawer_ || drawer_->Target()->w != frame.Width() || drawer_->Target()->h != frame.Height())
        drawer_ = MakeOffscreenDrawer(frame.Width(), frame.Height());
    if (drawer_) DrawOffscreen(*drawer_, frame, image_);
}

// Builds a drawer for this one call and drops it afterwards, so each source image is uploaded
// anew. An empty list or a failed drawer gives a 0 x 0 image.
Texture RenderOffscreen(const DrawList& list) {
    Texture image{0, 0, "offscreen", {}};
    if (list.Width() <= 0 || list.Height() <= 0) return image;
    if (auto drawer = MakeOffscreenDrawer(list.Width(), list.Height())) DrawOffscreen(*drawer, list, image);
    return image;
}

// Positions outside the image read as transparent black, so callers need no range check of their
// own.
Color32 PixelAt(const Texture& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    // Four bytes per pixel: x 2, y 1 in an image 4 wide starts at byte (4 + 2) x 4 = 24.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    // Catches an image whose buffer is shorter than its width and height say.
    if (i + 3 >= image.rgba.size()) return {0, 0, 0, 0};
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Writes to a temporary file and renames it when complete, so a failed write leaves an existing
// file as it was. False comes with a log line.
bool SavePng(const Texture& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        Log::Error(fmt::format("Render: no image to save as {}", file.string()));
        return false;
    }
    // The surface borrows the image's pixels and doesn't free them. Saving only reads them, which
    // is why the const can be cast away.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(fmt::format("Render: can't save {}: {}", file.string(), SDL_GetError()));
        return false;
    }
    std::filesystem::path temp = file;
    // "shot.png" is written as "shot.png.tmp" in the same directory, so the rename doesn't have to
    // cross file systems.
    temp += ".tmp";
    const int rc = IMG_SavePNG(surface, temp.c_str());
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (rc != 0) {
        Log::Error(fmt::format("Render: can't write {}: {}", file.string(), IMG_GetError()));
        // The error of this clean-up is ignored; the failed write is what gets reported.
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error(fmt::format("Render: can't write {}: {}", file.string(), ec.message()));
        // Reuses ec, so the rename's message has to be logged before this call overwrites it.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Engine
