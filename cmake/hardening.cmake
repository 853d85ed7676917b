# The hardening Debian gives its own packages (dpkg-buildflags), for the
# Linux program: checked buffer functions, stack canaries, and a global
# offset table made read-only at start. Fortified functions need the
# optimiser: the Release build has them.
add_compile_options(-fstack-protector-strong)
add_compile_definitions($<$<CONFIG:Release>:_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
