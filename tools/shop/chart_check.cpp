// chart_check NAME FILE: checks an operator's chart file as the game reads it, before `chart load`.
#include <iostream>
#include <string>
#include <vector>

#include "tools/shop/ShopChartCheck.h"

int main(int argc, char** argv) {
  return ShopChartCheck::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
