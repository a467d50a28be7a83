// The heap of the programs a player runs and of the benchmarks that measure them: jemalloc,
// asked to keep its memory on large pages (2 MiB) where the system lets it. A crowd of ten
// thousand followers lies on thousands of 4 KiB pages, more than the processor keeps address
// translations for, and every pass over the crowd then waits on page walks; on large pages
// the same crowd takes a handful of translations. jemalloc reads this setting when it starts.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:auto";
}
