# The one place the version is written. The project declares it, so both
# programs, the Debian package and the Windows zip carry the same one, and
# the fuzz build, a project of its own, compiles the same program text.
set(ZENTRA_VERSION 2.0.0)

# zentra_version_definition(TARGET): TARGET's sources see ZENTRA_VERSION as
# a string literal, for the programs' --version lines, and
# ZENTRA_SHOWN_VERSION, its major and minor number, as the set-up screen and
# the graph's header show it.
function(zentra_version_definition target)
  string(REGEX MATCH "^[0-9]+\\.[0-9]+" shown "${ZENTRA_VERSION}")
  target_compile_definitions(${target} PRIVATE ZENTRA_VERSION="${ZENTRA_VERSION}"
                                               ZENTRA_SHOWN_VERSION="${shown}")
endfunction()
