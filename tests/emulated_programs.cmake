# What a test runs a program of the build by. Natively the program itself. In
# a cross build the tests run under the emulator, and a program they start
# would reach the host's kernel, which cannot run an ARM binary: they start a
# wrapper instead that runs it under the emulator too. A library a test
# preloads into the program must not reach the wrapper's own shell, so such a
# test hands it over in QEMU_SET_ENV (PLASMAWORM_PRELOAD_UNDER_QEMU).
function(plasmaworm_program_for_tests target variable)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(wrapper ${CMAKE_CURRENT_BINARY_DIR}/emulated/${target})
  file(GENERATE OUTPUT ${wrapper}
       CONTENT "#!/bin/sh\nexec ${emulator} '$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${variable} ${wrapper} PARENT_SCOPE)
endfunction()
