#pragma once
// The octopus: sinks slowly, and hops up toward the player whenever it is
// below the player and has sunk a little since its last hop, or has come
// near the bottom of the view.
#include "engine/Component.h"
#include "engine/Templates.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class EnemyControllerBase;

class EnemyOctopus : public eng::Component {
public:
    const char* typeName() const override { return "EnemyOctopus"; }
    static void describe(eng::Fields<EnemyOctopus>& f);

    const eng::Sprite* spr1 = nullptr;  // sinking frame
    const eng::Sprite* spr2 = nullptr;  // jumping frame
    bool canJump = true;
    float posFall = 0;                  // y at which the current sinking began
    eng::GameObject* player = nullptr;  // from GameManager
    bool started = false;

    static constexpr float kSinkBeforeJump = 1.5625f;
    static constexpr float kMaxReach = 7.8125f;
    static constexpr float kJumpXAtMaxReach = 11;
    static constexpr float kJumpY = 21;

    float getY() const;
    // 0 while the sinking frame shows, 1 for the jumping frame.
    int getCurrentTileIndex() const;
    void setCurrentTileIndex(int index);
    bool isFlippedHorizontal() const;  // the player faces left

    void onStart() override;
    void update() override;

private:
    EnemyControllerBase* base_ = nullptr;
    eng::Rigidbody2D* rigid_ = nullptr;
    eng::SpriteRenderer* render_ = nullptr;
};

} // namespace game
