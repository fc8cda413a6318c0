-- An amount of money, to the cent.
create domain d_money as numeric(15, 2) default 0;

-- '1' for yes, '0' for no.
create domain d_flag as varchar(1) default '0';
