/*
 * Turns a layer name into its index and writes index and order to the text mesh on the same
 * object. Both fields are read on enable, so a later change to them reaches the mesh at the next
 * enable.
 */
#include "app/core/text_sorting_layer.h"

#include "app/core/sorting_layers.h"
#include "engine/core/log.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/scene.h"

using namespace engine;

void TextSortingLayer::onEnable() {
  TextMesh* text = object().getComponent<TextMesh>();
  if (!text) return;
  std::optional<int> layer = sortingLayerIndex(NameOfSortingLayer);
  // An unknown name leaves the mesh's layer and its order as they were.
  if (!layer) {
    scene().log().warning("TextSortingLayer on " + object().path() + ": no draw-order layer \"" + NameOfSortingLayer +
                          "\"");
    return;
  }
  text->sortingLayer = *layer;
  text->sortingOrder = SortingLayerOrder;
}

void TextSortingLayer::describe(FieldVisitor& v) const {
  v.field("NameOfSortingLayer", NameOfSortingLayer);
  v.field("SortingLayerOrder", SortingLayerOrder);
}
