#pragma once
// Registers the blocks' and items' components with the template registry.
namespace game {
void registerBlockComponents();
}
