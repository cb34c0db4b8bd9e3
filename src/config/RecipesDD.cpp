/*
 * Reads a recipe from JSON and turns its input and output strings into material lists.
 */
#include "config/RecipesDD.h"

#include "config/ConfigTextFormat.h"

const JsonSchema& RecipesDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<RecipesDD>()
                                         .Key<&RecipesDD::skipicon>("skipicon")
                                         .Key<&RecipesDD::producetime>("producetime")
                                         .Key<&RecipesDD::inputs>("inputs")
                                         .Key<&RecipesDD::output>("output")
                                         .Build();
    return schema;
}

void RecipesDD::ParseLists() {
    // Both lists are assigned afresh, so a repeated call does not add to them, and a missing text
    // gives an empty list. With ':' between id and count, "3:2|8:1" becomes two materials.
    inputList = inputs ? ConfigTextFormat::ParseMaterials(*inputs, ':', "recipes inputs config error : ")
                       : std::vector<MaterialDD>{};
    outputList = output ? ConfigTextFormat::ParseMaterials(*output, ':', "recipes outputs config error : ")
                        : std::vector<MaterialDD>{};
}
