/*
 * Passes the pet's own game object to the layer helper.
 */
#include "pets/PetAnimation.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"

void PetAnimation::SetGameObjectLayer(const std::string& layer) { engine::Layers::SetLayerByName(gameObject(), layer); }
