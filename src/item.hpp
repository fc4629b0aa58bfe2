// The item line of every byte, "item: 'c'\n", which both traces begin each
// step with, built by the compiler.
#pragma once

#include <algorithm>

struct linhas_item {
	char l[256][10];
};

static constexpr linhas_item faz_linhas_item()
{
	linhas_item t{};
	for (int c = 0; c < 256; c++) {
		std::copy_n("item: ' '\n", sizeof t.l[c], t.l[c]);
		t.l[c][7] = static_cast<char>(c);
	}
	return t;
}

inline constexpr linhas_item item_de = faz_linhas_item();
