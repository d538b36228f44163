! Oracle for the edit-descriptor cases of test_fortran_format.cpp: build with
! gfortran fortran_formats.f90 && ./a.out; each line is one case, between brackets.
program f
  implicit none
  real(8) :: g(9) = [12345.0d0, 0.5d0, 0.012345d0, 1.0d0, 100.0d0, 0.0d0, -3.25d0, 1.0d10, 9999.6d0]
  real(8) :: fv(5) = [1.5d0, -0.004d0, 123456.789d0, 0.5d0, 3.14159d0]
  integer :: i
  do i = 1, 9
    write(*, '(A,1P,G10.4E1,A)') '[', g(i), ']'
  end do
  do i = 1, 5
    write(*, '(A,F8.2,A)') '[', fv(i), ']'
  end do
  write(*, '(A,I5,A)') '[', 42, ']'
  write(*, '(A,I5,A)') '[', -7, ']'
  write(*, '(A,I5,A)') '[', 123456, ']'
  write(*, '(A,ES15.6,A)') '[', 12345.678d0, ']'
  write(*, '(A,E12.4,A)') '[', 0.00123d0, ']'
  write(*, '(A,1P,G14.6,A)') '[', 1.0d-5, ']'
  write(*, '(A,1P,G14.6,A)') '[', 123.456d0, ']'
  write(*, '(A,1P,E12.4,A)') '[', -0.00123d0, ']'
  write(*, '(A,G12.4,A)') '[', 0.0999996d0, ']'
  write(*, '(A,F5.3,A)') '[', 0.5d0, ']'
  write(*, '(A,E10.4,A)') '[', 1234.5d0, ']'
end program
