! Oracle for the value writers: writes every value with every format and
! prints one line per case
!   kind|bits or integer|format|output|
! kind r4 (REAL(4), bits in hex), r8 (REAL(8), bits in hex) or i4/i8.
! Regenerate with
!   gfortran -O0 -o /tmp/edit_descriptors edit_descriptors.f90 && /tmp/edit_descriptors > edit_descriptors.txt
program edit_descriptors
  implicit none
  integer, parameter :: nfr = 42, nfi = 10
  character(len=16) :: rfmt(nfr), ifmt(nfi)
  real(4) :: r4(64)
  real(8) :: r8(44)
  integer(4) :: i4(14)
  integer(8) :: i8(5)
  character(len=80) :: buf
  integer :: i, k, ios

  rfmt = [character(len=16) :: '(F14.3)', '(F0.3)', '(F8.2)', '(F5.1)', '(F3.1)', '(F10.0)', '(F0.0)', &
       '(F0.6)', '(F9.6)', '(F20.3)', '(E10.4)', '(E14.6)', '(E12.4E3)', '(E9.2E1)', '(ES10.3)', &
       '(ES15.6)', '(ES9.1)', '(ES8.1E1)', '(EN10.2)', '(EN14.4)', '(EN12.3E3)', '(G14.6)', '(1P,G14.6)', &
       '(1P,G15.7)', '(G10.3)', '(G12.4E3)', '(1P,G12.4E3)', '(G0.5)', '(0P,E12.4)', '(1P,E12.4)', &
       '(2P,E12.4)', '(-1P,E12.4)', '(1P,F10.3)', '(-2P,F10.3)', '(E0.4)', '(ES0.3)', '(G14.6E2)', &
       '(1P,G10.3)', '(F6.0)', '(2X,F6.2)', '(G15.7)', '(EN12.2)']
  ifmt = [character(len=16) :: '(I0)', '(I5)', '(I2.2)', '(I3.3)', '(I7.6)', '(I1)', '(I11)', '(I6)', &
       '(I0.3)', '(I2)']

  r4 = [0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.25, 2.5, 0.125, 0.0625, 12.5, 100.0, 123.456, 1.0e10, 1.0e12, &
       1.23456789e10, 9.99999e5, 0.1, 0.05, 0.005, 0.0005, 1.5e-5, 1.0e-30, 3.4e38, 1.17549435e-38, 1.0e-45, &
       123456789.0, -9.0e31, 0.95, 0.995, 9.5, 99.5, 999999.5, 0.00049999, 12345.6, 2.5e9, 7.0, 3.14159265, &
       2.71828183, -123.456, 0.0999999, 0.09999999, 9.9999999, 99999.99, 1.0e15, 999999986991104.0, &
       0.3, -0.0001, 1.0e-5, 5.0e-4, 1.0e8, 0.045, 1.045, 2.675, 1.0e-10, 65536.0, 1.0e-3, -1.0e32, &
       9.999999, 99.99999, 999999.9, 0.9999999, 9999.999, 99999.99]
  r8 = [0.0d0, -0.0d0, 1.0d0, 0.5d0, -0.5d0, 0.25d0, 2.5d0, 0.125d0, 12.5d0, 100.0d0, 123.456d0, 1.0d10, &
       1.0d12, 1.23456789d10, 0.1d0, 0.05d0, 0.005d0, 0.0005d0, 1.0d-300, 1.7d308, 4.9d-324, 0.95d0, 0.995d0, &
       9.5d0, 99.5d0, 12345.6d0, 2.5d9, 3.141592653589793d0, -123.456d0, 0.0999999999d0, 9.99999999d0, &
       1.0d15, 1.0d100, 0.3d0, 1.005d0, 2.675d0, 1.0d-5, -1.0d-32, 123456789012.345d0, 1.0d-100, &
       9.9999995d0, 0.09999995d0, 999.9995d0, 99999.99499999d0]
  i4 = [0, 1, -1, 7, 42, -42, 99, 100, -10, 12345, -2147483645, 2147483647, 123456, -9]
  i8 = [0_8, -1_8, 9223372036854775807_8, -9223372036854775806_8, 1234567890123_8]

  do i = 1, size(r4)
    do k = 1, nfr
      buf = ' '
      write(buf, rfmt(k), iostat=ios) r4(i)
      if (ios /= 0) buf = '!error'
      write(*, '(A,Z8.8,A,A,A,A,A)') 'r4|', transfer(r4(i), 0_4), '|', trim(rfmt(k)), '|', buf(1:len_trim(buf)), '|'
    end do
  end do
  do i = 1, size(r8)
    do k = 1, nfr
      buf = ' '
      write(buf, rfmt(k), iostat=ios) r8(i)
      if (ios /= 0) buf = '!error'
      write(*, '(A,Z16.16,A,A,A,A,A)') 'r8|', transfer(r8(i), 0_8), '|', trim(rfmt(k)), '|', buf(1:len_trim(buf)), '|'
    end do
  end do
  do i = 1, size(i4)
    do k = 1, nfi
      buf = ' '
      write(buf, ifmt(k), iostat=ios) i4(i)
      if (ios /= 0) buf = '!error'
      write(*, '(A,I0,A,A,A,A,A)') 'i4|', i4(i), '|', trim(ifmt(k)), '|', buf(1:len_trim(buf)), '|'
    end do
  end do
  do i = 1, size(i8)
    do k = 1, nfi
      buf = ' '
      write(buf, ifmt(k), iostat=ios) i8(i)
      if (ios /= 0) buf = '!error'
      write(*, '(A,I0,A,A,A,A,A)') 'i8|', i8(i), '|', trim(ifmt(k)), '|', buf(1:len_trim(buf)), '|'
    end do
  end do
end program edit_descriptors
