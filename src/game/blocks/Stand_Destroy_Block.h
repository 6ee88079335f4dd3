#pragma once
// The crumbling block: while the player's feet are on it, it shows its
// crumble frames one by one and then vanishes. A player who steps off stops it
// after the next frame; it goes on from there when the player comes back.
// Stand_Destroy_Block_Top sits on the block's top trigger and forwards the
// feet arriving and leaving.
//
// The block wears the look of where it stands: world1..world4 and castle are its
// frames in the levels of each look, bonus1..bonus3 in the underground, clouds and
// water bonus areas (chosen as the backgrounds are). A look whose list is empty,
// and a level without a look, keep `sprites`.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Templates.h"

namespace eng {
class Collider2D;
class GameObject;
class SpriteRenderer;
struct Sprite;
} // namespace eng

namespace game {

class Stand_Destroy_Block : public eng::Component {
public:
    const char* typeName() const override { return "Stand_Destroy_Block"; }
    static void describe(eng::Fields<Stand_Destroy_Block>& f);

    bool collidesWithPlayer = false;
    eng::GameObject* spriteObject = nullptr;
    std::vector<const eng::Sprite*> sprites;  // entry 0 is the intact face
    std::vector<const eng::Sprite*> world1, world2, world3, world4, castle;
    std::vector<const eng::Sprite*> bonus1, bonus2, bonus3;  // underground, clouds, water
    float changeFrameDelay = 0.3f;
    eng::SpriteRenderer* render = nullptr;
    int currentFrame = 1;  // the next crumble frame to show

    void TriggerEnter2D(eng::Collider2D& other);
    void TriggerExit2D(eng::Collider2D& other);
    eng::Routine updateState();
    // Removes the block; a player standing on it loses this ground contact.
    void Vanish();

    void onStart() override;
};

class Stand_Destroy_Block_Top : public eng::Component {
public:
    const char* typeName() const override { return "Stand_Destroy_Block_Top"; }
    static void describe(eng::Fields<Stand_Destroy_Block_Top>& f);
    eng::GameObject* parent = nullptr;

    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;
};

} // namespace game
