// The floor of bench_headless_start: a program that does nothing, linked with the libraries the
// engine brings (SQLite, Bullet, the C++ library), so its start is what any program of ours
// pays before its own work.
int main() { return 0; }
