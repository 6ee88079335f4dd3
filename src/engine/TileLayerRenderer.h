#pragma once
// Draws one tile layer of a tile map as scenery. The layer is cut into chunks
// of kChunkTiles x kChunkTiles tiles; each chunk is painted once into a
// texture of its own and then drawn as one picture, so a frame costs a few
// draws however many tiles the view shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/TmxMap.h"

namespace eng {

class TileLayerRenderer : public Renderer {
public:
    static constexpr int kChunkTiles = 16;

    TileLayerRenderer() = default;
    ~TileLayerRenderer() override;
    const char* typeName() const override { return "TileLayerRenderer"; }

    // Takes the layer's tiles and tilesets. The layer's top-left corner sits at
    // this object's position; one tile is tileWorldSize world units.
    void setLayer(const tmx::Map& map, const tmx::TileLayer& layer, float tileWorldSize = 1);

    bool worldBounds(Rect& out) const override;
    void draw(Graphics& g, const CameraView& view) override;
    void onDestroy() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Chunks painted so far (each once).
    int chunksBuilt() const { return built_; }

private:
    struct TilesetRef {
        uint32_t firstGid = 1;
        int tileCount = 0;
        const Texture* texture = nullptr;
        const tmx::Tileset* info = nullptr;
        tmx::Tileset copy;
    };
    struct Chunk {
        SDL_Texture* texture = nullptr;
        bool built = false;
        bool empty = true;
    };
    void buildChunk(Graphics& g, int cx, int cy, Chunk& chunk);
    const TilesetRef* tilesetFor(uint32_t gid) const;
    void release();

    std::vector<uint32_t> gids_;
    std::vector<TilesetRef> tilesets_;
    std::vector<std::string> imagePaths_;
    int width_ = 0, height_ = 0;
    int tilePx_ = 32, tilePy_ = 32;
    float tileWorld_ = 1;
    float opacity_ = 1;
    int chunksX_ = 0, chunksY_ = 0;
    std::vector<Chunk> chunks_;
    int built_ = 0;
    bool texturesLoaded_ = false;
};

} // namespace eng
