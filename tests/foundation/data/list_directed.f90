! Oracle for the free-format number readers: reads every text of the list
! with list-directed input into INTEGER(4), INTEGER(8), REAL(4) and REAL(8)
! and prints one line per text
!   text|ios4 value4|ios8 value8|iosr4 bits|iosr8 bits|
! where ios is 0 for a value read, 1 for an error, 2 for a null value or
! the end of the text (the variable then keeps its sentinel).
! Regenerate with
!   gfortran -O0 -o /tmp/list_directed list_directed.f90 && /tmp/list_directed > list_directed.txt
program list_directed
  implicit none
  character(len=32) :: texts(66)
  integer(4) :: i4
  integer(8) :: i8
  real(4) :: r4
  real(8) :: r8
  integer :: i, s1, s2, s3, s4

  texts = [character(len=32) :: '12.5', '12.5 m', '1 m/TrkStn#', '50 pF/m', '1,5', '  -3.25e2', '1.0D+03', &
       '1.0d-3', '+7', '-7', '1.5+3', '1.5-3', '.5', '5.', '-.5', '+.5e1', 'abc', '1.5', '12', '007', &
       '2147483647', '2147483648', '-2147483648', '-2147483649', '9223372036854775807', '9223372036854775808', &
       '1e40', '1e-50', '-1e40', '3.4028235e38', '1.17549435e-38', '1e-45', '1.7976931348623157e308', '1e309', &
       '4.9e-324', '0.1', '0.3', '123456789.123456789', '16777217', '9007199254740993', '1.5E', '1.5E+', &
       'E5', '.', '+', '-', '', ',5', '/5', '1/2', '1;2', '12.5m', '1.2.3', '1e5x', '0x10', 'NaN', &
       'Infinity', '-inf', '1E+3', '1q3', '2*5', '  42  ', '1.5 2.5', '-0', '-0.0', '0.0000000000000000000001']

  do i = 1, size(texts)
    i4 = -999; i8 = -999; r4 = -999.0; r8 = -999.0d0
    s1 = status(texts(i), 1)
    s2 = status(texts(i), 2)
    s3 = status(texts(i), 3)
    s4 = status(texts(i), 4)
    write(*, '(A,A,I0,1X,I0,A,I0,1X,I0,A,I0,1X,Z8.8,A,I0,1X,Z16.16,A)') trim(texts(i)), '|', s1, i4, '|', s2, i8, &
         '|', s3, transfer(r4, 0_4), '|', s4, transfer(r8, 0_8), '|'
  end do

contains

  integer function status(text, kind)
    character(len=*), intent(in) :: text
    integer, intent(in) :: kind
    integer :: ios
    select case (kind)
    case (1)
      read(text, *, iostat=ios) i4
    case (2)
      read(text, *, iostat=ios) i8
    case (3)
      read(text, *, iostat=ios) r4
    case default
      read(text, *, iostat=ios) r8
    end select
    if (ios == 0) then
      status = 0
      select case (kind)
      case (1); if (i4 == -999) status = 2
      case (2); if (i8 == -999) status = 2
      case (3); if (r4 == -999.0) status = 2
      case default; if (r8 == -999.0d0) status = 2
      end select
    else if (ios < 0) then
      status = 2
    else
      status = 1
    end if
  end function status
end program list_directed
