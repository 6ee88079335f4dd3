/*
 * Ties the component classes of blocks and released items to the strings the engine's registry
 * knows them by. It is one flat list with no state of its own.
 */
#include "game/blocks/BlockComponents.h"

#include "engine/Templates.h"
#include "game/blocks/Baloon_Bonus_Block.h"
#include "game/blocks/Block_Bonus.h"
#include "game/blocks/Block_Bonus_Hidden.h"
#include "game/blocks/Coin_Bonus_Block.h"
#include "game/blocks/DestroyBlock.h"
#include "game/blocks/Diamond_Bonus_Block.h"
#include "game/blocks/Flower_Bonus_Block.h"
#include "game/blocks/MushroomBonus.h"
#include "game/blocks/Stand_Destroy_Block.h"

namespace game {

void registerBlockComponents() {
    using eng::ComponentRegistry;
    // The string is the same one Block_Bonus::typeName() returns; a rename has to change both.
    ComponentRegistry::add<Block_Bonus>("Block_Bonus");
    // Triggers are components in their own right, linked to their block by a parent field, so
    // registering the block alone does not cover them. This one comes with Block_Bonus.h.
    ComponentRegistry::add<BonusBlockTrigger>("BonusBlockTrigger");
    ComponentRegistry::add<Block_Bonus_Hidden>("Block_Bonus_Hidden");
    ComponentRegistry::add<BonusBlockHiddenTrigger>("BonusBlockHiddenTrigger");
    // Implemented beside Block_Bonus_Hidden, so it has no include of its own here.
    ComponentRegistry::add<BlockNearDetector>("BlockNearDetector");
    ComponentRegistry::add<Coin_Bonus_Block>("Coin_Bonus_Block");
    ComponentRegistry::add<DestroyBlock>("DestroyBlock");
    ComponentRegistry::add<DestroyBlockTrigger>("DestroyBlockTrigger");
    ComponentRegistry::add<DestroyBlockTile>("DestroyBlockTile");
    ComponentRegistry::add<Stand_Destroy_Block>("Stand_Destroy_Block");
    ComponentRegistry::add<Stand_Destroy_Block_Top>("Stand_Destroy_Block_Top");
    ComponentRegistry::add<MushroomBonus>("MushroomBonus");
    ComponentRegistry::add<Mushroom_Trigger>("Mushroom_Trigger");
    ComponentRegistry::add<Flower_Bonus_Block>("Flower_Bonus_Block");
    ComponentRegistry::add<Diamond_Bonus_Block>("Diamond_Bonus_Block");
    ComponentRegistry::add<Baloon_Bonus_Block>("Baloon_Bonus_Block");
}

} // namespace game
