#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"torquebound"};
  CLI11_PARSE(app, argc, argv);
  std::cout << "torquebound\n";
  return 0;
}
