#pragma once

// A building's row; it holds nothing yet, and no table file holds these rows.
struct BuildingDD {};
